// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of food files: where the current file lies, writing and
// reading it into the catalogue, and what the other windows learn of a reading.
#include "app/main_frame.h"

#include "app/combo_list_mode.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/food_table.h"

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <optional>

wxString MainFrame::FoodFilePath() const
{
    return m_currentDirectory + "/" + m_currentFileName;
}

bool MainFrame::WriteCatalogue()
{
    if (Catalogue().Empty())
        BuildDefaultCatalogue();
    // Failures are reported by the writer through the toolkit's log; the previous
    // file stays whole.
    return WriteFoodFile(FoodFilePath(), Catalogue());
}

void MainFrame::SaveFoodFile(wxCommandEvent& /*event*/)
{
    WriteCatalogue();
    Refresh(true);
}

void MainFrame::RefillFoodChooser()
{
    const FoodTable& catalogue = Catalogue();
    // Converted once, and short names need no memory of their own.
    std::vector<std::string> names;
    names.reserve(catalogue.Size());
    for (auto it = catalogue.begin(); it != catalogue.end(); ++it)
        names.push_back(ListText(it.Name()));
    // Reading a file refills the chooser and the next paint refills it again, often
    // with the balance food as the only difference: the fill then edits that row
    // alone (a whole fill of 100,000 foods keeps the window busy for a good part of
    // a second).
    FillComboBox(m_foodChooser, names);
    if (catalogue.Empty())
    {
        wxMessageBox(T("Liste vide"), "Message", wxOK | wxCENTRE);
        return;
    }
    m_foodChooser->SetSelection(0);
}

int MainFrame::LoadFoodFile(const wxString& path)
{
    // The core loader reads both layouts; the catalogue stays as it was when the
    // file cannot be opened.
    return FollowReading(ReadFoodFile(path, Catalogue()));
}

int MainFrame::FollowReading(std::optional<FoodFileLayout> layout)
{
    int result = 0;
    if (layout)
    {
        result = 1;
        if (*layout == FoodFileLayout::Legacy)
            TellLegacyConversion();
        RefillFoodChooser();
        UpdateBalanceReference();
    }
    AskWindowsToFollowReading();
    return result;
}

bool MainFrame::OpenFoodFile(const wxString& path)
{
    const wxString previousDirectory = m_currentDirectory;
    const wxString previousName = m_currentFileName;
    wxFileName file(path);
    file.MakeAbsolute();
    PointAt(file.GetFullPath());
    if (LoadFoodFile(FoodFilePath()) != 0)
        return true;
    // "Enregistrer" must keep writing where the catalogue came from, not create a
    // file the reader could not open.
    SetCurrentFile(previousDirectory, previousName);
    return false;
}

void MainFrame::AskWindowsToFollowReading()
{
    m_editor->resetRequested = true;
    m_editor->catalogueChanged = true;
    m_mealBalance->refreshRequested = true;
    Refresh(true);
}

void MainFrame::TellLegacyConversion()
{
    wxMessageBox(T(L"Ce fichier est r\u00E9cup\u00E9r\u00E9 de l'ancien format. "
                   L"Enregistrez le sous un nouveau nom si vous voulez conservez l'original"),
                 "Message", wxOK | wxCENTRE, nullptr);
}

void MainFrame::LoadDefaultFoodFile()
{
    if (m_defaultFileRead.valid())
    {
        auto [layout, table] = m_defaultFileRead.get();
        if (layout)
        {
            Catalogue() = std::move(table);
            FollowReading(layout);
            return;
        }
        // Missing or unreadable: read again below, where a failure is reported.
    }
    // A missing default file is what every first run meets: it is created without a
    // word. A file that exists but cannot be read, or that cannot be created, is
    // still reported through the toolkit's log.
    if (!FoodFileMissing(FoodFilePath()) && LoadFoodFile(FoodFilePath()) != 0)
        return;
    // What the Save command writes, read back. Not written: the built-in catalogue
    // stays in memory for this run, and reading the old file again would only
    // repeat its report.
    if (WriteCatalogue())
        LoadFoodFile(FoodFilePath());
    else
        AskWindowsToFollowReading();
}
