// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of meal files: opening a meal, adding one to the meal,
// saving it, and not losing a meal that no file holds yet.
#include "app/main_frame.h"

#include "files/file_failure.h"
#include "files/meal_file.h"
#include "files/meal_messages.h"
#include "i18n/translation_dictionary.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/meals.h"
#include "ui/message_box.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <utility>

namespace
{
wxString MealFileFilter()
{
    return T("Repas") + " (*.csv)|*.csv|" + T("Tous fichiers") + "(*.*)|*.*";
}

void TellFailureText(wxWindow* parent, const FileFailureText& text)
{
    ShowMessage(parent, text.headline, text.details, MessageKind::Failure);
}

wxString AbsolutePath(const wxString& path)
{
    wxFileName file(path);
    file.MakeAbsolute();
    return file.GetFullPath();
}
} // namespace

wxString MainFrame::MealFilePath() const
{
    return m_mealFileName.empty() ? wxString() : m_mealDirectory + "/" + m_mealFileName;
}

wxString MainFrame::MealFolder() const
{
    return m_mealFileName.empty() ? m_currentDirectory : m_mealDirectory;
}

bool MainFrame::MealDiffersFromFile() const
{
    return !SameListedFoods(Meal(), m_savedMeal);
}

bool MainFrame::MealHasUnsavedChanges() const
{
    return ListsAnyFood(Meal()) && MealDiffersFromFile();
}

std::optional<MealFile> MainFrame::ReadMealFor(const wxString& path, const wxString& commandFrench)
{
    MealFile file = ReadMealFile(path);
    switch (file.outcome.status)
    {
    case MealFileStatus::Done:
        return file;
    case MealFileStatus::NotAMeal:
        TellFailureText(this, DescribeMealProblem(path, file.outcome.problem));
        break;
    case MealFileStatus::CannotRead:
    case MealFileStatus::CannotWrite:
        TellFailureText(this, DescribeMealFileFailure(
                                  FileFailure{file.outcome.failureKind, file.outcome.error, path}, commandFrench));
        break;
    }
    return std::nullopt;
}

void MainFrame::FollowMealReading(const FoodTable& read)
{
    ShowComposition();
    RepaintAfterMealChange();
    // Said once the meal shows, so that the names can be found behind the message.
    const FileFailureText comparison = DescribeMealAgainstCatalogue(CompareMealWithCatalogue(read, Catalogue()));
    if (!comparison.headline.empty())
        ShowMessage(this, comparison.headline, comparison.details);
}

bool MainFrame::OpenMealFile(const wxString& path)
{
    const wxString full = AbsolutePath(path);
    std::optional<MealFile> file = ReadMealFor(full, "Ouvrir un repas...");
    if (!file)
        return false;
    const wxFileName name(full);
    m_mealDirectory = name.GetPath();
    m_mealFileName = name.GetFullName();
    m_mealFileStamp = file->outcome.stamp;
    m_savedMeal = file->meal;
    ReplaceMeal(TheMealComposition(), std::move(file->meal));
    FollowMealReading(m_savedMeal);
    return true;
}

bool MainFrame::AddMealFile(const wxString& path)
{
    const wxString full = AbsolutePath(path);
    const std::optional<MealFile> file = ReadMealFor(full, "Ajouter un repas...");
    if (!file)
        return false;
    // The meal file stays the one "Enregistrer le repas" writes: the added meal is now
    // part of the meal, which differs from that file.
    AddToMeal(TheMealComposition(), file->meal);
    FollowMealReading(file->meal);
    return true;
}

std::optional<wxString> MainFrame::ChooseMealToRead(const wxString& title)
{
    wxFileDialog dialog(this, title, wxEmptyString, wxEmptyString, MealFileFilter(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.Centre(wxBOTH);
    dialog.SetDirectory(MealFolder());
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

void MainFrame::OnOpenMeal(wxCommandEvent& /*event*/)
{
    if (!MayDropMealChanges())
        return;
    if (const std::optional<wxString> path = ChooseMealToRead(T("Ouvrir un repas...")))
        OpenMealFile(*path);
}

void MainFrame::OnAddMeal(wxCommandEvent& /*event*/)
{
    if (const std::optional<wxString> path = ChooseMealToRead(T("Ajouter un repas...")))
        AddMealFile(*path);
}

void MainFrame::OnSaveMeal(wxCommandEvent& /*event*/)
{
    SaveMeal();
    Refresh(true);
}

void MainFrame::OnSaveMealAs(wxCommandEvent& /*event*/)
{
    SaveMealAs();
    Refresh(true);
}

bool MainFrame::SaveMeal()
{
    if (m_mealFileName.empty())
        return SaveMealAs();
    // Another program (a spreadsheet) or another copy of this one wrote the file since:
    // what it wrote is not lost without a word.
    if (FileChangedSince(MealFilePath(), m_mealFileStamp))
    {
        const int answer = AskUser(
            this,
            T(L"Le repas a \u00E9t\u00E9 modifi\u00E9 sur le disque depuis qu'il a \u00E9t\u00E9 lu ou "
              L"enregistr\u00E9."),
            MealFilePath() + "\n" + T(L"L'\u00E9craser remplacerait ces modifications par le repas affich\u00E9 ici."),
            L"\u00C9craser", "Enregistrer le repas sous...", "Annule");
        if (answer == wxID_NO)
            return SaveMealAs();
        if (answer != wxID_YES)
            return false;
    }
    return SaveMealTo(MealFilePath());
}

bool MainFrame::SaveMealAs()
{
    wxString folder = MealFolder();
    wxString name = T("repas.csv");
    for (;;)
    {
        wxFileDialog dialog(this, T("Enregistrer le repas sous..."), wxEmptyString, name, MealFileFilter(),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        dialog.Centre(wxBOTH);
        dialog.SetDirectory(folder);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const wxString chosen = dialog.GetPath();
        if (const std::optional<wxString> path = MealSavePathFor(chosen))
            return SaveMealTo(*path);
        // Not to be replaced: the dialog again, where the user was.
        const wxFileName typed(chosen);
        folder = typed.GetPath();
        name = typed.GetFullName();
    }
}

std::optional<wxString> MainFrame::MealSavePathFor(const wxString& chosen)
{
    return ConfirmSavePath(WithMealFileExtension(chosen), chosen);
}

bool MainFrame::SaveMealTo(const wxString& path)
{
    const wxString full = AbsolutePath(path);
    const MealFileOutcome outcome = WriteMealFile(full, Meal(), CurrentLanguage());
    if (outcome.status != MealFileStatus::Done)
    {
        // The meal file stays the one it was, rather than a name where nothing was written.
        TellFailureText(this, DescribeMealFileFailure(FileFailure{outcome.failureKind, outcome.error, full},
                                                      "Enregistrer le repas sous..."));
        return false;
    }
    const wxFileName name(full);
    m_mealDirectory = name.GetPath();
    m_mealFileName = name.GetFullName();
    m_mealFileStamp = outcome.stamp;
    m_savedMeal = Meal();
    Refresh(true); // the title
    return true;
}

bool MainFrame::MayDropMealChanges()
{
    if (!MealHasUnsavedChanges())
        return true;
    wxString details = T("Sinon, elles seront perdues.");
    if (!m_mealFileName.empty())
        details += "\n" + T("Repas : ") + MealFilePath();
    return AskToSaveBeforeLosing(
        T(L"Le repas a \u00E9t\u00E9 modifi\u00E9. Enregistrer les modifications ?"), details,
        [this] { return SaveMeal(); });
}

bool MainFrame::MayDropUnsavedWork()
{
    if (!MealHasUnsavedChanges())
        return MayDropCatalogueChanges();
    if (!CatalogueHasUnsavedChanges())
        return MayDropMealChanges();
    // Both: one question, whose answer holds for both.
    wxString details = T("Sinon, elles seront perdues. Fichier d'aliments : ") + FoodFilePath();
    if (!m_mealFileName.empty())
        details += "\n" + T("Repas : ") + MealFilePath();
    // A failed or cancelled save stops there: what is not saved stays on screen.
    return AskToSaveBeforeLosing(
        T(L"Les aliments et le repas ont \u00E9t\u00E9 modifi\u00E9s. Enregistrer les modifications ?"),
        details, [this] { return SaveCurrentFile() && SaveMeal(); });
}

void MainFrame::OpenFileOfCommandLine(const wxString& path)
{
    if (wxFileName(path).GetExt().Lower() == "csv")
        OpenMealFile(path);
    else
        OpenFoodFile(path);
}
