// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of food files: where the current file lies, writing and
// reading it into the catalogue, and what the other windows learn of a reading.
#include "app/main_frame.h"

#include "app/food_chooser_rows.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "ui/name_completion.h"
#include "ui/message_box.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>

#include <optional>

wxString MainFrame::FoodFilePath() const
{
    return m_currentDirectory + "/" + m_currentFileName;
}

bool MainFrame::WriteCatalogue()
{
    if (Catalogue().Empty())
        BuildDefaultCatalogue();
    // The balance food a reading added is the program's, not the user's: it stays in
    // memory and out of the file. On a failure the previous file stays whole.
    FoodFileWriting writing;
    if (!WriteFoodFile(FoodFilePath(), Catalogue(), writing, BalanceFoodAddedByReading()))
    {
        TellFileFailure(*writing.failure);
        return false;
    }
    if (!writing.renamed.empty())
    {
        wxString names;
        for (const RenamedFood& food : writing.renamed)
            names += (names.empty() ? "" : "\n") + food.name + L" \u2192 " + food.stored;
        ShowMessage(this,
                    T(L"Ces aliments sont enregistr\u00E9s sous un autre nom, car le fichier "
                      L"d'aliments enregistrerait leur nom comme celui d'un autre aliment :"),
                    names);
    }
    CatalogueHasUnsavedChanges() = false;
    m_saveNeedsNewName = false;
    m_currentFileStamp = writing.stamp;
    return true;
}

bool MainFrame::CurrentFileChangedOnDisk() const
{
    return FileChangedSince(FoodFilePath(), m_currentFileStamp);
}

void MainFrame::SaveFoodFile(wxCommandEvent& /*event*/)
{
    SaveCurrentFile();
    Refresh(true);
}

bool MainFrame::SaveCurrentFile()
{
    // A file that could not be read may hold what the user still needs, a file of the
    // older layout is the original the conversion message speaks of, and a file with
    // a cut last record would lose it: the catalogue goes where the user chooses.
    if (m_saveNeedsNewName)
        return SaveAs();
    // Another program, or another copy of this one, wrote the file since: what it
    // wrote is not lost without a word.
    if (CurrentFileChangedOnDisk())
    {
        const int answer = AskUser(
            this,
            T(L"Le fichier d'aliments a \u00E9t\u00E9 modifi\u00E9 sur le disque depuis qu'il a "
              L"\u00E9t\u00E9 lu ou enregistr\u00E9."),
            FoodFilePath() + "\n" +
                T(L"L'\u00E9craser remplacerait ces modifications par les aliments affich\u00E9s ici."),
            L"\u00C9craser", "Enregistrer sous...", "Annule");
        if (answer == wxID_NO)
            return SaveAs();
        if (answer != wxID_YES)
            return false;
    }
    return WriteCatalogue();
}

bool MainFrame::MayDropCatalogueChanges()
{
    if (!CatalogueHasUnsavedChanges())
        return true;
    return AskToSaveBeforeLosing(
        T(L"Les aliments ont \u00E9t\u00E9 modifi\u00E9s. Enregistrer les modifications ?"),
        T("Sinon, elles seront perdues. Fichier d'aliments : ") + FoodFilePath(),
        [this] { return SaveCurrentFile(); });
}

bool MainFrame::AskToSaveBeforeLosing(const wxString& question, const wxString& details,
                                      const std::function<bool()>& save)
{
    switch (AskUser(this, question, details, "Enregistrer", "Ne pas enregistrer", "Annule"))
    {
    case wxID_YES:
    {
        // A failed or cancelled save keeps everything as it was.
        const bool saved = save();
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
        ChooserNames first;
        first.Add(catalogue.begin().NameUtf8());
        FillComboBox(m_foodChooser, std::move(first));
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
    ChooserNames names;
    names.Reserve(catalogue.Size(), catalogue.Size() * 24);
    for (auto it = catalogue.begin(); it != catalogue.end(); ++it)
        names.Add(it.NameUtf8());
    // Reading a file refills the chooser and the next paint refills it again, often
    // with the balance food as the only difference: the fill then edits that row
    // alone (a whole fill of 100,000 foods keeps the window busy for a good part of
    // a second).
    FillComboBox(m_foodChooser, std::move(names));
    // The chooser shows the food "+" and "-" change. A food the catalogue lost (deleted,
    // renamed, or absent from the file read) is no longer the current food, and the
    // composition goes back to choosing.
    const int currentRow = catalogue.Contains(CurrentFood().GetName())
                               ? FindSortedRow(m_foodChooser, CurrentFood().GetName())
                               : wxNOT_FOUND;
    if (currentRow == wxNOT_FOUND)
        DropLostCurrentFood();
    if (catalogue.Empty())
    {
        // Told once for each empty list: a refill while the message is up, or the one
        // the next paint makes after a reading, finds it told already.
        if (!m_emptyListTold)
        {
            m_emptyListTold = true;
            ShowMessage(this, T("Liste vide"));
        }
        return;
    }
    m_emptyListTold = false;
    m_foodChooser->SetSelection(currentRow != wxNOT_FOUND ? currentRow : 0);
}

void MainFrame::DropLostCurrentFood()
{
    if (!DropCurrentFoodLackedBy(TheMealComposition(), Catalogue()))
        return;
    // "Modifie" and "Retire" go off in either mode: the meal's food stays in the meal
    // but is no food of the catalogue to modify.
    ShowComposition();
    Refresh(true); // the diagram loses the food's mark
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
    // The core loader reads both layouts; the catalogue stays as it was when the
    // file cannot be read or is no food file.
    FoodFileReading reading;
    const std::optional<FoodFileLayout> layout = ReadFoodFile(path, Catalogue(), reading);
    if (reading.failure)
        TellFileFailure(*reading.failure);
    return FollowReading(path, layout, reading);
}

int MainFrame::FollowReading(const wxString& path, std::optional<FoodFileLayout> layout,
                             const FoodFileReading& reading)
{
    int result = 0;
    if (!reading.failure)
    {
        result = 1;
        const bool legacy = layout == FoodFileLayout::Legacy;
        if (legacy)
            TellLegacyConversion(path);
        if (reading.partialBytes != 0)
            TellPartialRecord(path, reading.partialBytes);
        m_emptyListTold = false; // each reading of an empty file tells it
        RefillFoodChooser();
        UpdateBalanceReference();
        // The conversion is a change the file does not hold yet; the balance food a
        // reading adds is none of the user's.
        CatalogueHasUnsavedChanges() = legacy;
        // Either way the file holds what the catalogue lacks: the original stays whole.
        m_saveNeedsNewName = legacy || reading.partialBytes != 0;
        m_currentFileStamp = reading.stamp;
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
    MakeCurrentFile(file.GetFullPath());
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

void MainFrame::TellFileFailure(const FileFailure& failure)
{
    const FileFailureText text = DescribeFileFailure(failure);
    ShowMessage(this, text.headline, text.details, MessageKind::Failure);
}

namespace
{
// What "Enregistrer" will do with a file it must not write over.
wxString SaveWillAskForAName(const wxString& path)
{
    return path + "\n" +
           wxString::Format(T(L"\u00AB %s \u00BB demandera un nouveau nom, pour que ce fichier "
                              L"reste tel quel."),
                            T("Enregistrer"));
}
} // namespace

void MainFrame::TellLegacyConversion(const wxString& path)
{
    ShowMessage(this,
                T(L"Ce fichier est r\u00E9cup\u00E9r\u00E9 de l'ancien format. "
                  L"Enregistrez le sous un nouveau nom si vous voulez conservez l'original"),
                SaveWillAskForAName(path));
}

void MainFrame::TellPartialRecord(const wxString& path, std::size_t bytes)
{
    const wxString text =
        bytes == 1
            ? T(L"Le dernier octet de ce fichier ne forme pas un aliment entier : il ne sera pas "
                L"conserv\u00E9.")
            : wxString::Format(T(L"Les %d derniers octets de ce fichier ne forment pas un aliment "
                                 L"entier : ils ne seront pas conserv\u00E9s."),
                               static_cast<int>(bytes));
    ShowMessage(this, text, SaveWillAskForAName(path));
}

void MainFrame::LoadDefaultFoodFile()
{
    if (m_defaultFileRead.valid())
    {
        DefaultFileRead read = m_defaultFileRead.get();
        if (!read.reading.failure)
        {
            Catalogue() = std::move(read.table);
            FollowReading(FoodFilePath(), read.layout, read.reading);
            return;
        }
        // Missing, unreadable or no food file: read again below, where it is told.
    }
    // A missing default file is what every first run meets: it is created without a
    // word. What the Save command writes is read back; when it cannot be written (told)
    // the built-in catalogue stays in memory for this run.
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
    // A file that exists but cannot be read (told) may hold the user's foods: it is
    // never written over with the built-in catalogue, which stays in memory for this
    // run.
    BuildDefaultCatalogue();
    m_saveNeedsNewName = true;
    AskWindowsToFollowReading();
}
