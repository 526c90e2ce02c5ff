// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of food files: where the current file lies, writing and
// reading it into the catalogue, and what the other windows learn of a reading.
#include "app/main_frame.h"

#include "app/combo_list_mode.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "i18n/system_locale.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/food_table.h"
#include "ui/name_completion.h"

#include <wx/button.h>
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
    if (!WriteFoodFile(FoodFilePath(), Catalogue()))
        return false;
    CatalogueHasUnsavedChanges() = false;
    m_currentFileUnread = false;
    return true;
}

void MainFrame::SaveFoodFile(wxCommandEvent& event)
{
    // A file that exists but could not be read may hold what the user still needs:
    // the catalogue in memory goes where the user chooses, not over it.
    if (m_currentFileUnread)
    {
        OnSaveAs(event);
        return;
    }
    WriteCatalogue();
    Refresh(true);
}

bool MainFrame::MayDropCatalogueChanges()
{
    if (!CatalogueHasUnsavedChanges())
        return true;
    wxMessageDialog question(
        this, T(L"Les aliments ont \u00E9t\u00E9 modifi\u00E9s. Enregistrer les modifications ?"),
        "Message", wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE);
    question.SetExtendedMessage(T("Sinon, elles seront perdues. Fichier d'aliments : ") +
                                FoodFilePath());
    question.SetYesNoCancelLabels(T("Enregistrer"), T("Ne pas enregistrer"), T("Annule"));
    switch (question.ShowModal())
    {
    case wxID_YES:
    {
        // A failed save is reported by the writer and keeps everything as it was.
        if (m_currentFileUnread)
        {
            wxCommandEvent saveAs;
            OnSaveAs(saveAs);
            return !CatalogueHasUnsavedChanges();
        }
        const bool saved = WriteCatalogue();
        Refresh(true);
        return saved;
    }
    case wxID_NO:
        return true;
    default: // "Annule", Escape and the question's close box
        return false;
    }
}

void MainFrame::RefillFoodChooser()
{
    const FoodTable& catalogue = Catalogue();
    if (m_building && !catalogue.Empty())
    {
        // The start-up's reading: a large catalogue would hold back the window. Its
        // rows come just after the first paint (FinishStartUp); meanwhile the chooser
        // holds the first food alone, selected as the whole list would have it, and
        // takes no input.
        FillComboBox(m_foodChooser, {ListText(catalogue.begin().Name())});
        m_foodChooser->SetSelection(0);
        m_foodChooser->Disable();
        m_chooserAwaitsRows = true;
        m_emptyListTold = false;
        return;
    }
    if (m_chooserAwaitsRows)
    {
        m_chooserAwaitsRows = false;
        m_foodChooser->Enable(!m_choose->IsThisEnabled()); // while choosing
    }
    PrepareChooserPopup();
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
        // Told once for each empty list: a refill while the message is up, or the one
        // the next paint makes after a reading, finds it told already.
        if (!m_emptyListTold)
        {
            m_emptyListTold = true;
            wxMessageBox(T("Liste vide"), "Message", wxOK | wxCENTRE);
        }
        return;
    }
    m_emptyListTold = false;
    m_foodChooser->SetSelection(0);
}

void MainFrame::PrepareChooserPopup()
{
    // Once, before the first fill of many rows, while the chooser holds few: the
    // toolkit builds its popup for the rows there are.
    if (m_chooserPopupReady)
        return;
    UseScrollingListPopup(m_foodChooser);
    m_chooserCompletion = std::make_unique<NameCompletion>(
        m_foodChooser, [this](const wxString& name) { ChooseMatchingFood(name); });
    m_chooserPopupReady = true;
}

int MainFrame::LoadFoodFile(const wxString& path)
{
    // A file that cannot be read is told in the toolkit's words.
    LoadToolkitTextsOnce();
    // The core loader reads both layouts; the catalogue stays as it was when the
    // file cannot be opened or is no food file.
    const std::optional<FoodFileLayout> layout = ReadFoodFile(path, Catalogue());
    if (layout == FoodFileLayout::NotFoodFile)
        TellNotAFoodFile(path);
    return FollowReading(layout);
}

int MainFrame::FollowReading(std::optional<FoodFileLayout> layout)
{
    int result = 0;
    if (layout && *layout != FoodFileLayout::NotFoodFile)
    {
        result = 1;
        if (*layout == FoodFileLayout::Legacy)
            TellLegacyConversion();
        m_emptyListTold = false; // each reading of an empty file tells it
        RefillFoodChooser();
        UpdateBalanceReference();
        // The conversion is a change the file does not hold yet; the balance food a
        // reading adds is none of the user's.
        CatalogueHasUnsavedChanges() = *layout == FoodFileLayout::Legacy;
        m_currentFileUnread = false;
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
    m_chooserRefillRequested = true;
    // Windows not made yet will meet the catalogue as it is.
    if (m_editor)
    {
        m_editor->resetRequested = true;
        m_editor->catalogueChanged = true;
    }
    if (m_mealBalance)
        m_mealBalance->refreshRequested = true;
    Refresh(true);
}

void MainFrame::TellNotAFoodFile(const wxString& path)
{
    wxMessageBox(T(L"Ce fichier n'est pas un fichier d'aliments : il n'a pas \u00E9t\u00E9 lu.") +
                     "\n" + path,
                 "Message", wxOK | wxCENTRE);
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
        if (layout && *layout != FoodFileLayout::NotFoodFile)
        {
            Catalogue() = std::move(table);
            FollowReading(layout);
            return;
        }
        // Missing, unreadable or no food file: read again below, where it is told.
    }
    LoadToolkitTextsOnce(); // a failure to write is told in the toolkit's words too
    // A missing default file is what every first run meets: it is created without a
    // word. What the Save command writes is read back; when it cannot be written the
    // built-in catalogue stays in memory for this run.
    if (FoodFileMissing(FoodFilePath()))
    {
        if (WriteCatalogue())
            LoadFoodFile(FoodFilePath());
        else
            AskWindowsToFollowReading();
        return;
    }
    if (LoadFoodFile(FoodFilePath()) != 0)
        return;
    // A file that exists but cannot be read (reported by the reader) may hold the
    // user's foods: it is never written over with the built-in catalogue, which stays
    // in memory for this run.
    BuildDefaultCatalogue();
    m_currentFileUnread = true;
    AskWindowsToFollowReading();
}