// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/food_file.h"
#include "files/meal_file.h"
#include "i18n/translation_dictionary.h"
#include "model/food_table.h"

#include <wx/frame.h>
#include <wx/string.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <cstddef>
#include <utility>

class APropos;
class BilanRepas;
class FicheEdition;
class NameCompletion;
class Tgraphique;
class wxButton;
class wxCloseEvent;
class wxComboBox;
class wxCommandEvent;
class wxGauge;
class wxHtmlHelpController;
class wxPaintEvent;
class wxPanel;
class wxPrintData;
class wxRadioBox;
class wxSizeEvent;
class wxStaticText;
class wxTextCtrl;

/// The main window: meal composition on the left, the triangle diagram on the right.
/// Handlers set request flags and refresh; the paint handler carries out the work.
class MainFrame : public wxFrame
{
public:
    MainFrame();
    ~MainFrame() override;

    // Request flags read and cleared by the paint.
    bool relabelRequested = true;
    bool relayoutRequested = true;

    // Food files.
    wxString FoodFilePath() const;
    /// The "Enregistrer" command's handler (SaveCurrentFile); the event is not read.
    void SaveFoodFile(wxCommandEvent& event);
    /// What "Enregistrer" does: writes the catalogue to FoodFilePath(), except where that
    /// would lose something without a word: a file read in the older layout, with a
    /// cut last record, or that could not be read, goes through "Enregistrer sous..."
    /// (SaveAs); a file changed on disk since it was read or saved asks first. True
    /// when written; a failure is told.
    bool SaveCurrentFile();
    /// "Enregistrer sous...": asks for a path (proposing the current folder) and writes
    /// the catalogue there. False when cancelled or when the writing failed (told).
    bool SaveAs();
    /// The path the save dialog's choice stands for: ".sapd" added to a name typed
    /// without an extension, and then, when that names a file that exists, the user
    /// asked whether to replace it (the dialog's own question only saw the name as
    /// typed). Nothing when the user would not replace it.
    std::optional<wxString> SavePathFor(const wxString& chosen);
    void RefillFoodChooser();
    /// What the start-up leaves until just after the window's first paint is done:
    /// the food chooser lists the catalogue (until then it holds the first food
    /// alone and takes no input), the toolkit's own texts are loaded.
    bool StartUpFinished() const { return m_startUpFinished; }
    /// 0: cannot be read (told); 1: read (current layout, or older layout converted).
    int LoadFoodFile(const wxString& path);
    /// Tells the user, once per reading, that a file of the older layout was converted.
    void TellLegacyConversion(const wxString& path);
    /// Tells the user that the last bytes of the file read were not a whole food.
    void TellPartialRecord(const wxString& path, std::size_t bytes);
    /// Tells the user what failed with a food file, in the program's own words.
    void TellFileFailure(const FileFailure& failure);
    /// Before the catalogue's unsaved changes would be lost (quitting, opening another
    /// file): asks whether to save them. True when the caller may go on: nothing to
    /// lose, saved, or dropped by the user's choice; false when the user cancelled or
    /// the save failed.
    bool MayDropCatalogueChanges();
    /// Opens a food file named on the command line as "Ouvrir" opens it: it becomes
    /// the current file (a relative path is taken from the working directory). When
    /// it cannot be read (told) the previous file stays current. True when it was read.
    bool OpenFoodFile(const wxString& path);

    // Meal files.
    void OnOpenMeal(wxCommandEvent& event);
    void OnAddMeal(wxCommandEvent& event);
    void OnSaveMeal(wxCommandEvent& event);
    void OnSaveMealAs(wxCommandEvent& event);
    /// The meal file's name and folder; empty while the meal has none.
    const wxString& MealFileName() const { return m_mealFileName; }
    wxString MealFilePath() const;
    /// The meal lists other foods or values than its file holds (or, without a file,
    /// than the empty meal of the start-up): the title marks it.
    bool MealDiffersFromFile() const;
    /// The same, for a meal that lists a food: what the questions before quitting or
    /// opening another meal ask about (a meal that lists nothing has nothing to lose).
    bool MealHasUnsavedChanges() const;
    /// What "Ouvrir un repas..." does with the file chosen (no question: the command
    /// asks before its dialog): the meal read replaces the meal and the file becomes the
    /// meal file. A file that cannot be read or is no meal is told, and nothing changes.
    /// True when read.
    bool OpenMealFile(const wxString& path);
    /// What "Ajouter un repas..." does with the file chosen: its foods are added to the
    /// meal, whose file stays. A file that cannot be read or is no meal is told, and
    /// nothing changes. True when read.
    bool AddMealFile(const wxString& path);
    /// "Enregistrer le repas": writes the meal to its file, through "Enregistrer le repas
    /// sous..." when it has none; a file changed on disk since it was read or saved asks
    /// first. True when written; a failure is told.
    bool SaveMeal();
    /// "Enregistrer le repas sous...": asks for a path, proposing "repas.csv". False when
    /// cancelled or when the writing failed (told).
    bool SaveMealAs();
    /// The path the meal save dialog's choice stands for: ".csv" added to a name typed
    /// without an extension, and the user asked before a file of that name is replaced.
    /// Nothing when the user would not replace it.
    std::optional<wxString> MealSavePathFor(const wxString& chosen);
    /// Writes the meal to path, which becomes the meal file; a failure is told and the
    /// meal file stays what it was. True when written.
    bool SaveMealTo(const wxString& path);
    /// Before the meal's unsaved changes would be lost (opening another meal): asks
    /// whether to save them. True when the caller may go on.
    bool MayDropMealChanges();
    /// Before quitting: asks about the catalogue's and the meal's unsaved changes, in one
    /// question when both have some. True when the caller may go on.
    bool MayDropUnsavedWork();
    /// A file named on the command line: a meal file (".csv") opens as "Ouvrir un
    /// repas..." opens it, any other as "Ouvrir" opens a food file.
    void OpenFileOfCommandLine(const wxString& path);

    // Meal composition.
    void SetCompositionMode(bool choosing);
    void OnFoodSelected(wxCommandEvent& event);
    void OnFoodTextEnter(wxCommandEvent& event);
    void OnStepChoice(wxCommandEvent& event);
    void StepQuantity(char sign);
    void OnPlus(wxCommandEvent& event);
    void OnMinus(wxCommandEvent& event);
    void OnChoose(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnPurge(wxCommandEvent& event);
    /// "Rétablit": brings back what the last "Purge" took away.
    void OnRestore(wxCommandEvent& event);
    /// "Retire": takes the current food out of the meal.
    void OnRemove(wxCommandEvent& event);
    /// Enter in the quantity field: the current food's quantity becomes the one
    /// typed, then choosing mode with the chooser's text ready for the next food.
    void OnQuantityTextEnter(wxCommandEvent& event);
    void OnAdjust(wxCommandEvent& event);
    void OnEnergyTextEnter(wxCommandEvent& event);

    // Repaint.
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void RelabelPass();
    void LayoutPass();
    void StatePass();
    /// Sets the title (MainWindowTitle) from the current file and the catalogue's
    /// unsaved changes, when it differs.
    void ShowTitle();

    // Commands.
    void OnOpen(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnShowMealBalance(wxCommandEvent& event);
    void OnShowCatalogue(wxCommandEvent& event);
    void OnShowEditor(wxCommandEvent& event);
    /// "Faire un aliment du repas...": the dish the meal makes becomes a food of the
    /// catalogue, an unsaved change, in the chooser at once.
    void OnMakeRecipeFood(wxCommandEvent& event);
    void OnToggleUnit(wxCommandEvent& event);
    void OnTogglePercentBasis(wxCommandEvent& event);
    void OnDisclaimer(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);

    // Languages.
    void OnLanguageFrench(wxCommandEvent& event);
    void OnLanguageEnglish(wxCommandEvent& event);
    void OnLanguageSpanish(wxCommandEvent& event);

    // What the file dialogs do with the path chosen, also called by the tests.
    void SetCurrentFile(const wxString& directory, const wxString& name);
    /// Makes path the current food file, as the file dialogs do.
    void MakeCurrentFile(const wxString& path);
    /// What "Enregistrer sous..." does with the path chosen: writes the catalogue there
    /// and makes it the current file; when the writing fails (told)
    /// the previous current file stays. True when written.
    bool SaveCatalogueAs(const wxString& path);
    /// The secondary windows, made hidden at their first use (a third of the
    /// start-up's work otherwise, for windows most sessions never open).
    APropos* AboutWindow();
    BilanRepas* MealBalanceWindow();
    FicheEdition* FoodEditor();

private:
    friend class MainFrameProbe; // the window tests' look inside (tests/gui/window_probes.h)
    void CreateMenus();
    void CreateTools();
    void CreateControls();
    /// What waits for the window's first paint: the toolkit's catalogue, the popup
    /// list and the rows of the food chooser.
    void FinishStartUp();
    /// A secondary window just made: relabelled now unless the next paint relabels
    /// every window anyway.
    void TakeCurrentLanguage(wxWindow* window);
    /// Makes the chooser pop up a list (UseScrollingListPopup), and opens the list of
    /// matching names under its text as the user types; once.
    void PrepareChooserPopup();
    /// A name chosen in the list of matching names: chosen as in the chooser's list.
    void ChooseMatchingFood(const wxString& name);
    /// The catalogue changed (a reading, the editor) since the chooser was filled, and
    /// the editor is not shown.
    bool ChooserRefillDue() const;
    /// The current food is not in the catalogue any more: there is none, and the
    /// composition goes back to choosing.
    void DropLostCurrentFood();
    /// The state pass's work after such a change: the chooser refilled, the meal
    /// balance window asked to refresh, the requests cleared.
    void RefillAfterCatalogueChange();
    /// Writes the catalogue (the default one when it is empty) to FoodFilePath(),
    /// without the balance food a reading added; false, told, when it could not be
    /// written.
    bool WriteCatalogue();
    /// Whether the current file is no longer what it was when it was read or saved.
    bool CurrentFileChangedOnDisk() const;
    /// path, the path the save dialog's choice stands for (chosen with an extension
    /// added): when it is not what the dialog asked about and names a file that exists,
    /// the user is asked whether to replace it. Nothing when the user would not.
    std::optional<wxString> ConfirmSavePath(const wxString& path, const wxString& chosen);
    /// Reads a meal file for a command (its French text names it in a failure): the
    /// meal, or nothing when the file cannot be read or is no meal (told).
    std::optional<MealFile> ReadMealFor(const wxString& path, const wxString& commandFrench);
    /// What follows a meal read into the composition: choosing mode, the windows
    /// repainted, and what the meal read says against the catalogue told.
    void FollowMealReading(const FoodTable& read);
    /// Asks for a meal file to read, in the dialog titled title; nothing when cancelled.
    std::optional<wxString> ChooseMealToRead(const wxString& title);
    /// The folder the meal dialogs open in: the meal file's, else the food file's.
    wxString MealFolder() const;
    /// Asks question (save / discard / cancel) before unsaved work would be lost; save
    /// does the saving. True when the caller may go on: saved, or dropped by the user's
    /// choice; false when cancelled or the save failed.
    bool AskToSaveBeforeLosing(const wxString& question, const wxString& details,
                               const std::function<bool()>& save);
    /// Reads the default food file at start-up, creating it when missing.
    void LoadDefaultFoodFile();
    /// What a reading of the catalogue at path is followed by; returns LoadFoodFile's
    /// result.
    int FollowReading(const wxString& path, std::optional<FoodFileLayout> layout,
                      const FoodFileReading& reading);
    /// What every reading ends with, even one that failed: the editor and the meal
    /// balance window follow, and the main window repaints.
    void AskWindowsToFollowReading();
    /// The meal balance window rebuilds its text at its next paint, if it is shown.
    void AskMealBalanceToRefresh();
    /// Shows the composition's mode in the enabled controls, and the current food's
    /// quantity in its field.
    void ShowComposition();
    /// What follows a change of the current food's quantity or of the meal: the meal
    /// balance window and the main window, at once, with the energy field rewritten.
    void RepaintAfterMealChange();
    /// Puts the keyboard in the quantity field, its text selected to be typed over.
    void FocusQuantityField();
    /// Puts the keyboard in the food chooser, its text selected to be typed over.
    void FocusChooser();
    void SwitchLanguage(Language language);
    /// Deletes the help controller and its window, if any.
    void CloseHelp();

    wxString m_currentFileName;
    /// The meal file: where "Enregistrer le repas" writes; empty names while there is none.
    wxString m_mealDirectory;
    wxString m_mealFileName;
    /// What the meal file was when it was read or last saved.
    std::optional<FileStamp> m_mealFileStamp;
    /// The meal as its file holds it (empty at start-up): the meal differs from it
    /// once changed.
    FoodTable m_savedMeal;
    wxString m_dataDirectory;
    wxString m_currentDirectory;
    /// "Enregistrer" asks for a name rather than write over the current file: it exists
    /// but could not be read at start-up, or was read in the older layout, or ended
    /// with part of a record. Its original stays whole until the user says otherwise.
    bool m_saveNeedsNewName = false;
    /// What the current file was when it was read or last saved; nothing when that is
    /// not known (a file that could not be read).
    std::optional<FileStamp> m_currentFileStamp;
    /// "Liste vide" was told for the chooser as it stands.
    bool m_emptyListTold = false;
    /// A reading asks the next state pass to refill the chooser (the editor's
    /// catalogueChanged asks the same for the editor's changes).
    bool m_chooserRefillRequested = false;

    APropos* m_about = nullptr;
    BilanRepas* m_mealBalance = nullptr;
    FicheEdition* m_editor = nullptr;
    std::unique_ptr<wxHtmlHelpController> m_help;
    /// The language of the one book m_help holds.
    Language m_helpLanguage = kFrench;
    // The start-up, in its order:
    // 1. The constructor starts reading the default food file on another thread
    //    (m_defaultFileRead), builds the menus, the tools and the controls meanwhile,
    //    then takes the reading (LoadDefaultFoodFile). While m_building, a refill of
    //    the chooser puts in the first food alone (m_chooserAwaitsRows) and the chooser
    //    takes no input.
    // 2. The first paint lays the window out and queues FinishStartUp
    //    (m_startUpFinishing): the window shows before what it does not need to show.
    // 3. FinishStartUp loads the toolkit's catalogue, makes the chooser pop up a list
    //    (m_chooserPopupReady), gives it every row, or refills it if the catalogue
    //    changed meanwhile (ChooserRefillDue), builds the search, gives the memory
    //    freed on the way back to the system, and sets
    //    m_startUpFinished. From then on, refills come from the state pass.
    /// The default food file, read on another thread while the window is built.
    struct DefaultFileRead
    {
        std::optional<FoodFileLayout> layout;
        FoodFileReading reading;
        FoodTable table;
    };
    std::future<DefaultFileRead> m_defaultFileRead;
    /// The constructor is running: the chooser's rows wait for the first paint.
    bool m_building = true;
    /// The chooser holds the first food alone until FinishStartUp.
    bool m_chooserAwaitsRows = false;
    /// FinishStartUp is queued, or done.
    bool m_startUpFinishing = false;
    bool m_startUpFinished = false;
    /// The chooser pops up a list rather than a menu (see RefillFoodChooser).
    bool m_chooserPopupReady = false;

    wxButton* m_plus = nullptr;
    wxButton* m_minus = nullptr;
    wxButton* m_choose = nullptr;
    wxButton* m_modify = nullptr;
    wxButton* m_purge = nullptr;
    wxButton* m_adjust = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_restore = nullptr;
    wxTextCtrl* m_quantityField = nullptr;
    wxStaticText* m_gramLabel = nullptr;
    wxPanel* m_stepPanel = nullptr;
    wxRadioBox* m_stepBox = nullptr;
    Tgraphique* m_triangle = nullptr;
    wxComboBox* m_foodChooser = nullptr;
    std::unique_ptr<NameCompletion> m_chooserCompletion;
    wxTextCtrl* m_energyField = nullptr;
    wxGauge* m_energyGauge = nullptr;
    wxStaticText* m_unitLabel = nullptr;
    std::unique_ptr<wxPrintData> m_printData;

    wxDECLARE_EVENT_TABLE();
};

/// The process-wide main window; nullptr before it is built and after it is gone.
MainFrame* TheMainFrame();
