// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/editor_rules.h"
#include "model/food_entry.h"

#include <wx/frame.h>
#include <wx/string.h>

#include <memory>
#include <set>

class FoodTable;
class NameCompletion;
class wxButton;
class wxCloseEvent;
class wxComboBox;
class wxCommandEvent;
class wxPaintEvent;
class wxSizeEvent;
class wxStaticText;
class wxTextCtrl;

/// Identifiers of the editor's controls, made by wxNewId on first use.
struct EditorIdentifiers
{
    EditorIdentifiers();

    int header1;
    int header2;
    int header3;
    int nameField;
    int carbohydrateField;
    int proteinField;
    int fatField;
    int groupList;
    int percentOfLabel;
    int percentLabel1;
    int percentLabel2;
    int percentLabel3;
    int energyLabel;
    int newNameField;
    int addButton;
    int deleteButton;
    int renameButton;
    int undoButton;
    int countLabel;
};

const EditorIdentifiers& EditorIds();

/// The food editor: calls up a food by name, changes its group and values, adds,
/// deletes and renames foods and takes back the last change, each written into the
/// catalogue at once. Created hidden at start-up; while it is shown the main window
/// is disabled; closing only hides it and enables the main window again.
class FicheEdition : public wxFrame
{
public:
    /// currentFileName must outlive the editor; the editor only reads it.
    FicheEdition(wxWindow* parent, wxWindowID id, FoodTable& catalogue,
                 const wxString& currentFileName);
    ~FicheEdition() override;

    /// Set by every editor action and by the reading of a food file; read and
    /// cleared by the main window's paint, which then refills its food chooser.
    bool catalogueChanged = false;
    /// The next paint refills the fields, labels and enabled states.
    bool refreshRequested = false;
    /// The next paint makes the catalogue's first food current.
    bool resetRequested = true;
    /// The next paint places the controls again.
    bool relayoutRequested = true;

private:
    friend class FoodEditorProbe; // the window tests' look inside (tests/gui/window_probes.h)

    enum class Nutrient
    {
        Carbohydrate,
        Protein,
        Fat,
    };

    void CreateControls();

    // Handlers.
    void OnGroupChange(wxCommandEvent& event);
    void OnChooseByName(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnCarbohydrateChange(wxCommandEvent& event);
    void OnProteinChange(wxCommandEvent& event);
    void OnFatChange(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnStartRenaming(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);

    /// mode := m, asks for a refresh and tells the main window the catalogue
    /// changed; the paint runs at once.
    void SetMode(EditorMode m);
    /// lastUndo := u; backupFood := editedFood.
    void SaveBackup(EditorUndo u);
    /// Makes the catalogue's food of that name the edited food (Browse).
    void CallUpFood(const wxString& name);
    /// The group list's selection and the four fields from editedFood.
    void FillFields();
    void RefreshControls(const FoodEntry& entry);
    void PlaceControls();
    void ChangeValue(Nutrient nutrient, wxTextCtrl* field);
    /// Tells the user, and returns true, when name cannot be given to a new food, or to
    /// the food named renamed (CheckNewFoodName).
    bool RefuseName(const wxString& name, const wxString& renamed);
    /// Tells the user, once per name, that a food file will not keep this name as
    /// it is (too long, or characters outside ISO 8859-1).
    void WarnIfFoodFileChangesName(const wxString& name);

    FoodTable& m_catalogue;
    const wxString& m_currentFileName;

    FoodEntry m_editedFood;
    FoodEntry m_backupFood;
    EditorMode m_mode = EditorMode::Browse;
    EditorUndo m_lastUndo = EditorUndo::UndoNone;
    std::set<wxString> m_warnedNames;
    /// The next placing widens the window if its controls need more room (after a
    /// change of language).
    bool m_widenRequested = false;

    wxStaticText* m_headers[3] = {};
    wxTextCtrl* m_nameField = nullptr;
    /// The list of matching names under the name field.
    std::unique_ptr<NameCompletion> m_nameCompletion;
    wxTextCtrl* m_carbohydrateField = nullptr;
    wxTextCtrl* m_proteinField = nullptr;
    wxTextCtrl* m_fatField = nullptr;
    wxComboBox* m_groupList = nullptr;
    wxStaticText* m_percentOfLabel = nullptr;
    wxStaticText* m_percentLabels[3] = {};
    wxStaticText* m_energyLabel = nullptr;
    wxTextCtrl* m_newNameField = nullptr;
    wxButton* m_addButton = nullptr;
    wxButton* m_deleteButton = nullptr;
    wxButton* m_renameButton = nullptr;
    wxButton* m_undoButton = nullptr;
    wxStaticText* m_countLabel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
