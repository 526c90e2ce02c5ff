// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/fiche_edition.h"

#include "balance/balance_text.h"
#include "i18n/translation_dictionary.h"
#include "layout/per_mille.h"
#include "model/balance.h"
#include "model/food_search.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "ui/message_box.h"
#include "ui/name_completion.h"
#include "ui/whole_text.h"
#include "ui/window_helpers.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
// The default entry's name: an edited food of this name is no food at all, and the
// next paint calls up the catalogue's first food instead.
const wchar_t* const kUnknownName = L"Inconnu";

const wchar_t* const kNameKeptBadlyMessage =
    L"Ce nom ne sera pas enregistr\u00E9 tel quel dans le fichier d'aliments : "
    L"il y sera coup\u00E9 \u00E0 20 caract\u00E8res ou ses caract\u00E8res "
    L"sp\u00E9ciaux y seront remplac\u00E9s";

/// Writing a field this way raises no wxEVT_TEXT_ENTER. A field that already
/// shows the text is left alone: rewriting it redraws it, which paints the editor
/// again, and a paint that resets (an empty catalogue) would then never rest.
void WriteField(wxTextCtrl* field, const wxString& text)
{
    if (field->GetValue() == text)
        return;
    field->Clear();
    field->AppendText(text);
}

/// True when the label changed (its width may have to follow).
bool WriteLabel(wxStaticText* label, const wxString& text)
{
    if (label->GetLabelText() == text)
        return false;
    label->SetLabelText(text);
    return true;
}

// How the value fields write a value.
constexpr const char* kFieldFormat = "%4.1f";

/// The group list shows no item for a code outside its items (a food file may hold
/// any code).
void SelectGroup(wxComboBox* list, std::int32_t group)
{
    if (group >= 0 && static_cast<unsigned>(group) < list->GetCount())
        list->SetSelection(group);
    else
        list->SetSelection(wxNOT_FOUND);
}
} // namespace

EditorIdentifiers::EditorIdentifiers()
    : header1(wxNewId()), header2(wxNewId()), header3(wxNewId()), nameField(wxNewId()),
      carbohydrateField(wxNewId()), proteinField(wxNewId()), fatField(wxNewId()),
      groupList(wxNewId()), percentOfLabel(wxNewId()), percentLabel1(wxNewId()),
      percentLabel2(wxNewId()), percentLabel3(wxNewId()), energyLabel(wxNewId()),
      newNameField(wxNewId()), addButton(wxNewId()), deleteButton(wxNewId()),
      renameButton(wxNewId()), undoButton(wxNewId()), countLabel(wxNewId())
{
}

const EditorIdentifiers& EditorIds()
{
    static const EditorIdentifiers ids;
    return ids;
}

wxBEGIN_EVENT_TABLE(FicheEdition, wxFrame)
    EVT_COMBOBOX(EditorIds().groupList, FicheEdition::OnGroupChange)
    EVT_TEXT_ENTER(EditorIds().nameField, FicheEdition::OnChooseByName)
    EVT_TEXT_ENTER(EditorIds().newNameField, FicheEdition::OnRename)
    EVT_TEXT_ENTER(EditorIds().carbohydrateField, FicheEdition::OnCarbohydrateChange)
    EVT_TEXT_ENTER(EditorIds().proteinField, FicheEdition::OnProteinChange)
    EVT_TEXT_ENTER(EditorIds().fatField, FicheEdition::OnFatChange)
    EVT_BUTTON(EditorIds().undoButton, FicheEdition::OnUndo)
    EVT_BUTTON(EditorIds().addButton, FicheEdition::OnAdd)
    EVT_BUTTON(EditorIds().deleteButton, FicheEdition::OnDelete)
    EVT_BUTTON(EditorIds().renameButton, FicheEdition::OnStartRenaming)
    EVT_PAINT(FicheEdition::OnPaint)
    EVT_SIZE(FicheEdition::OnSize)
    EVT_CLOSE(FicheEdition::OnClose)
wxEND_EVENT_TABLE()

FicheEdition::FicheEdition(wxWindow* parent, wxWindowID id, FoodTable& catalogue,
                           const wxString& currentFileName)
    : wxFrame(parent, id, L"Editeur d'aliments", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE),
      m_catalogue(catalogue), m_currentFileName(currentFileName)
{
    // Just below the main window, as wide as it.
    const wxRect& r = DefaultFrameRect();
    SetUpSecondaryWindow(this, r.x, r.y + r.height, r.width, 155);
    CreateControls();
}

FicheEdition::~FicheEdition()
{
    m_nameCompletion.reset();
    // A paint may still arrive while the children are being destroyed.
    m_nameField = nullptr;
}

void FicheEdition::CreateControls()
{
    const EditorIdentifiers& ids = EditorIds();
    const long centred = wxALIGN_CENTRE | wxST_NO_AUTORESIZE;
    auto label = [this](int id, const wxString& text, int x, int y, int w, int h, long style) {
        return new wxStaticText(this, id, text, wxPoint(x, y), wxSize(w, h), style);
    };
    auto field = [this](int id, int x, int y, int w, int h) {
        return new wxTextCtrl(this, id, wxEmptyString, wxPoint(x, y), wxSize(w, h),
                              wxTE_PROCESS_ENTER);
    };
    auto button = [this](int id, const wxString& text, int x, int y) {
        return new wxButton(this, id, text, wxPoint(x, y), wxSize(55, 25));
    };

    m_headers[0] = label(ids.header1, "P", 150, 5, 40, 15, centred);
    m_headers[1] = label(ids.header2, "G", 210, 5, 40, 15, centred);
    m_headers[2] = label(ids.header3, "L", 270, 5, 40, 15, centred);
    m_nameField = field(ids.nameField, 10, 25, 110, 25);
    m_nameCompletion = std::make_unique<NameCompletion>(m_nameField, [this](const wxString& name) {
        WriteField(m_nameField, name);
        CallUpFood(name);
    });
    m_carbohydrateField = field(ids.carbohydrateField, 140, 25, 40, 25);
    m_proteinField = field(ids.proteinField, 200, 25, 40, 25);
    m_fatField = field(ids.fatField, 260, 25, 40, 25);
    const wxString empty[] = {"Vide"};
    m_groupList = new wxComboBox(this, ids.groupList, wxEmptyString, wxPoint(340, 25),
                                 wxSize(140, 25), 1, empty, wxCB_READONLY);
    m_percentOfLabel =
        label(ids.percentOfLabel, "Pourcent de", 10, 55, 120, 20, wxST_NO_AUTORESIZE);
    m_percentLabels[0] = label(ids.percentLabel1, "P%", 145, 55, 40, 20, centred);
    m_percentLabels[1] = label(ids.percentLabel2, "G%", 205, 55, 40, 20, centred);
    m_percentLabels[2] = label(ids.percentLabel3, "L%", 265, 55, 40, 20, centred);
    m_energyLabel = label(ids.energyLabel, L"Valeur \u00E9nerg\u00E9tique", 320, 55, 160, 20,
                          wxST_NO_AUTORESIZE);
    m_newNameField = field(ids.newNameField, 10, 95, 110, 25);
    m_addButton = button(ids.addButton, "Ajoute", 365, 95);
    m_deleteButton = button(ids.deleteButton, "Supprime", 305, 95);
    m_renameButton = button(ids.renameButton, "Renomme", 245, 95);
    m_undoButton = button(ids.undoButton, "Annule", 425, 95);
    m_countLabel = label(ids.countLabel, "Effectif", 5, 80, 200, 15, wxST_NO_AUTORESIZE);
}

// --- Internal operations ----------------------------------------------------------

void FicheEdition::SetMode(EditorMode m)
{
    m_mode = m;
    refreshRequested = true;
    catalogueChanged = true;
    Refresh(true);
    Update();
}

void FicheEdition::SaveBackup(EditorUndo u)
{
    m_lastUndo = u;
    m_backupFood = m_editedFood;
}

void FicheEdition::FillFields()
{
    SelectGroup(m_groupList, m_editedFood.GetGroup());
    WriteField(m_nameField, m_editedFood.GetName());
    WriteField(m_carbohydrateField, FormatValue(kFieldFormat, m_editedFood.GetCarbohydrate()));
    WriteField(m_proteinField, FormatValue(kFieldFormat, m_editedFood.GetProtein()));
    WriteField(m_fatField, FormatValue(kFieldFormat, m_editedFood.GetFat()));
}

void FicheEdition::RefreshControls(const FoodEntry& entry)
{
    // The group list is filled at the first paint and again after a change of
    // language.
    GroupNameMap names = GroupNames();
    const bool missing = m_groupList->GetCount() == 0 ||
                         m_groupList->GetString(0) == "Vide" ||
                         m_groupList->GetString(0) != T(GroupName(names, 0));
    if (missing)
    {
        m_groupList->Clear();
        for (std::int32_t code = 0; code <= kAllGroups; ++code)
            m_groupList->Append(GroupName(names, code));
        SelectGroup(m_groupList, entry.GetGroup());
        // Another language: every text may need another width, and the window may
        // have to grow for its widest group name.
        relayoutRequested = true;
        m_widenRequested = true;
    }

    // The called-up food's shares and energy, in the current language, at every paint:
    // blank while no catalogue food is current (an empty catalogue, a new name).
    const bool called = m_catalogue.Contains(entry.GetName());
    const EditorValueLabels values = ValueLabels(called ? &entry : nullptr);
    bool valuesRelabelled = WriteLabel(m_percentOfLabel, values.percentOf);
    for (int i = 0; i < 3; ++i)
        valuesRelabelled |= WriteLabel(m_percentLabels[i], values.shares[i]);
    valuesRelabelled |= WriteLabel(m_energyLabel, values.energy);
    if (valuesRelabelled)
        relayoutRequested = true;

    if (!refreshRequested)
        return;

    WriteField(m_nameField, entry.GetName());
    bool relabelled =
        WriteLabel(m_countLabel, m_currentFileName + T(" contient ") +
                                     wxString::Format("%4li", static_cast<long>(m_catalogue.Size())) +
                                     "\t" + T("Aliments"));
    relabelled |= WriteLabel(m_headers[0], T("Glucides").Left(3));
    relabelled |= WriteLabel(m_headers[1], T("Protides").Left(3));
    relabelled |= WriteLabel(m_headers[2], T("Lipides").Left(3));
    if (relabelled)
        relayoutRequested = true;

    const EditorEnabling e = EnabledControls(m_mode, catalogueChanged, m_lastUndo,
                                             m_catalogue.Contains(m_editedFood.GetName()));
    m_nameField->Enable(e.nameField);
    m_newNameField->Enable(e.newNameField);
    m_undoButton->Enable(e.undoButton);
    m_deleteButton->Enable(e.deleteButton);
    m_renameButton->Enable(e.renameButton);
    m_addButton->Enable(e.addButton);
    m_carbohydrateField->Enable(e.valuesAndGroup);
    m_proteinField->Enable(e.valuesAndGroup);
    m_fatField->Enable(e.valuesAndGroup);
    m_groupList->Enable(e.valuesAndGroup);
}

void FicheEdition::PlaceControls()
{
    struct Place
    {
        wxWindow* control;
        int x, y, w, h;
    };
    const Place places[] = {
        {m_headers[0], 300, 30, 120, 150},
        {m_headers[1], 440, 30, 120, 150},
        {m_headers[2], 580, 30, 120, 150},
        {m_nameField, 20, 210, 240, 150},
        {m_carbohydrateField, 300, 210, 120, 150},
        {m_proteinField, 440, 210, 120, 150},
        {m_fatField, 580, 210, 120, 150},
        {m_groupList, 720, 210, 240, 150},
        {m_percentOfLabel, 20, 390, 300, 150},
        {m_percentLabels[0], 300, 390, 120, 150},
        {m_percentLabels[1], 440, 390, 120, 150},
        {m_percentLabels[2], 580, 390, 120, 150},
        {m_energyLabel, 720, 390, 240, 150},
        {m_newNameField, 20, 570, 240, 150},
        {m_addButton, 300, 570, 120, 150},
        {m_deleteButton, 440, 570, 120, 150},
        {m_renameButton, 580, 570, 120, 150},
        {m_undoButton, 720, 570, 120, 150},
        {m_countLabel, 20, 750, 300, 150},
    };
    // Controls with texts are widened where the thousandths are too narrow for them;
    // the window is as wide as they need once after each change of language, and
    // the user may make it narrower again.
    // Each control's texts are measured once, for its place and the window's width.
    int clientWidth = 0;
    for (const Place& p : places)
    {
        const int textsWidth = WidthForOwnTexts(p.control);
        PlacePerMilleAtLeast(wxPoint(p.x, p.y), wxSize(p.w, p.h), this, p.control, textsWidth);
        // The count label has its row to itself, and a file name may be of any length.
        if (m_widenRequested && p.control != m_countLabel)
            clientWidth = std::max(clientWidth, ClientExtentToShow(p.x, textsWidth));
    }
    if (m_widenRequested)
    {
        m_widenRequested = false;
        const wxSize client = GetClientSize();
        if (client.x < clientWidth)
            SetClientSize(clientWidth, client.y);
    }
}

void FicheEdition::WarnIfFoodFileChangesName(const wxString& name)
{
    if (FoodFileKeepsName(name) || !m_warnedNames.insert(name).second)
        return;
    ShowMessage(this, T(kNameKeptBadlyMessage));
}

bool FicheEdition::RefuseName(const wxString& name, const wxString& renamed)
{
    const FoodNameCheck check = CheckNewFoodName(m_catalogue, name, renamed);
    if (check.refusal == FoodNameRefusal::None)
        return false;
    ShowMessage(this, FoodNameRefusalMessage(check));
    return true;
}

// --- Handlers ---------------------------------------------------------------------

void FicheEdition::CallUpFood(const wxString& name)
{
    const NutrientValues* values = m_catalogue.Find(name);
    if (!values)
        return;
    SaveBackup(EditorUndo::UndoNone);
    m_editedFood = FoodEntry(name, *values);
    SetMode(EditorMode::Browse);
}

void FicheEdition::OnChooseByName(wxCommandEvent& /*event*/)
{
    const wxString typed = m_nameField->GetLineText(0);
    // The editor's catalogue is the program's, which the catalogue's search follows.
    const wxString found = FoodCalledUpBy(m_catalogue, CatalogueSearch(), typed);
    if (!found.empty())
    {
        CallUpFood(found);
        return;
    }
    const wxString name = NormaliseFoodName(typed);
    SaveBackup(EditorUndo::UndoChange);
    if (name.empty())
        return;
    // The new food keeps the previous food's group and values until it is added.
    m_editedFood.SetName(name);
    SetMode(EditorMode::NewFood);
}

void FicheEdition::OnGroupChange(wxCommandEvent& /*event*/)
{
    const int group = m_groupList->GetSelection();
    if (group == wxNOT_FOUND)
        return;
    SaveBackup(EditorUndo::UndoChange);
    m_editedFood.SetGroup(group);
    if (NutrientValues* stored = m_catalogue.Find(m_editedFood.GetName()))
    {
        if (stored->group != group)
        {
            CatalogueHasUnsavedChanges() = true;
            TakeAsUsersFood(m_editedFood.GetName());
        }
        stored->group = group;
    }
    SetMode(EditorMode::Edited);
}

void FicheEdition::OnCarbohydrateChange(wxCommandEvent& /*event*/)
{
    ChangeValue(Nutrient::Carbohydrate, m_carbohydrateField);
}

void FicheEdition::OnProteinChange(wxCommandEvent& /*event*/)
{
    ChangeValue(Nutrient::Protein, m_proteinField);
}

void FicheEdition::OnFatChange(wxCommandEvent& /*event*/)
{
    ChangeValue(Nutrient::Fat, m_fatField);
}

void FicheEdition::ChangeValue(Nutrient nutrient, wxTextCtrl* field)
{
    const float current = nutrient == Nutrient::Carbohydrate ? m_editedFood.GetCarbohydrate()
                          : nutrient == Nutrient::Protein    ? m_editedFood.GetProtein()
                                                             : m_editedFood.GetFat();
    const wxString name = nutrient == Nutrient::Carbohydrate ? "Glucides"
                          : nutrient == Nutrient::Protein    ? "Protides"
                                                             : "Lipides";
    const wxString text = field->GetLineText(0);
    // The field still shows what the editor wrote: the stored value stays whole
    // (1.36 is shown 1.4, and Enter must not store 1.4).
    if (wxString(text).Trim(true).Trim(false) == FormatValue(kFieldFormat, current).Trim(true).Trim(false))
        return;
    double typed = 0.0;
    const TypedValue read = ReadTypedValue(text, &typed);
    if (read != TypedValue::Number)
    {
        // The refresh writes the stored value back into the field; the user learns why.
        SetMode(EditorMode::Browse);
        ShowMessage(this, ValueRefusedMessage(read, text, name, FormatValue(kFieldFormat, current).Trim(false)));
        return;
    }
    SaveBackup(EditorUndo::UndoChange);
    const float v = CappedNutrientValue(m_editedFood, current, typed);
    NutrientValues* stored = m_catalogue.Find(m_editedFood.GetName());
    float* storedValue = nullptr;
    switch (nutrient)
    {
    case Nutrient::Carbohydrate:
        m_editedFood.SetCarbohydrate(v);
        storedValue = stored ? &stored->carbohydrate : nullptr;
        break;
    case Nutrient::Protein:
        m_editedFood.SetProtein(v);
        storedValue = stored ? &stored->protein : nullptr;
        break;
    case Nutrient::Fat:
        m_editedFood.SetFat(v);
        storedValue = stored ? &stored->fat : nullptr;
        break;
    }
    if (storedValue)
    {
        if (*storedValue != v)
        {
            CatalogueHasUnsavedChanges() = true;
            TakeAsUsersFood(m_editedFood.GetName());
        }
        *storedValue = v;
    }
    SetMode(EditorMode::Edited);
    // No food holds more than 100 g in 100 g: the value kept is told, as the field
    // now shows it.
    if (v != static_cast<float>(typed))
        ShowMessage(this, ValueCappedMessage(name, FormatValue(kFieldFormat, v).Trim(false)));
}

void FicheEdition::OnAdd(wxCommandEvent& /*event*/)
{
    // Only a name the catalogue lacks can be added (the button is off for any other);
    // its undo erases that name.
    if (m_catalogue.Contains(m_editedFood.GetName()))
        return;
    if (RefuseName(m_editedFood.GetName(), wxString()))
        return;
    SaveBackup(EditorUndo::UndoAdd);
    m_editedFood.SetQuantityField(kCatalogueQuantity);
    m_catalogue.Insert(m_editedFood);
    CatalogueHasUnsavedChanges() = true;
    TakeAsUsersFood(m_editedFood.GetName());
    SetMode(EditorMode::Browse);
    WarnIfFoodFileChangesName(m_editedFood.GetName());
}

void FicheEdition::OnDelete(wxCommandEvent& /*event*/)
{
    SaveBackup(EditorUndo::UndoNone);
    // The name as it stands in the field, not normalised.
    const wxString name = m_nameField->GetLineText(0);
    const NutrientValues* stored = m_catalogue.Find(name);
    if (!stored)
        return;
    // Kept so that "Annule" can put the food back.
    m_backupFood = FoodEntry(name, *stored);
    m_lastUndo = EditorUndo::UndoDelete;
    m_catalogue.Erase(name);
    CatalogueHasUnsavedChanges() = true;
    m_editedFood.SetName(kUnknownName);
    SetMode(EditorMode::Edited);
}

void FicheEdition::OnStartRenaming(wxCommandEvent& /*event*/)
{
    WriteField(m_newNameField, m_nameField->GetLineText(0));
    SetMode(EditorMode::Renaming);
    m_newNameField->SetFocus();
    m_newNameField->SelectAll();
}

void FicheEdition::OnRename(wxCommandEvent& /*event*/)
{
    const wxString oldName = m_nameField->GetLineText(0);
    const wxString newName = NormaliseFoodName(m_newNameField->GetLineText(0));
    if (RefuseName(newName, oldName))
    {
        SetMode(EditorMode::Browse);
        return;
    }
    SaveBackup(EditorUndo::UndoRename);
    m_catalogue.Erase(oldName);
    m_editedFood.SetName(newName);
    m_catalogue.Insert(m_editedFood);
    CatalogueHasUnsavedChanges() = true;
    TakeAsUsersFood(newName);
    SetMode(EditorMode::Edited);
    WarnIfFoodFileChangesName(newName);
}

void FicheEdition::OnUndo(wxCommandEvent& /*event*/)
{
    const FoodEntry backup = m_backupFood;
    switch (m_lastUndo)
    {
    case EditorUndo::UndoRename:
        m_catalogue.Erase(m_editedFood.GetName());
        m_catalogue.Insert(backup);
        m_editedFood = backup;
        break;
    case EditorUndo::UndoChange:
        // With no food current (an empty catalogue) the backup is the default entry,
        // which must not turn into a food.
        if (backup.GetName() != kUnknownName || m_catalogue.Contains(backup.GetName()))
            m_catalogue.AccessOrCreate(backup.GetName()) = backup.GetValues();
        m_editedFood = backup;
        break;
    case EditorUndo::UndoAdd:
        m_catalogue.Erase(backup.GetName());
        m_editedFood.SetName(kUnknownName);
        break;
    case EditorUndo::UndoDelete:
        m_catalogue.Insert(backup);
        m_editedFood = backup;
        break;
    case EditorUndo::UndoNone:
        break;
    }
    if (m_lastUndo != EditorUndo::UndoNone)
        CatalogueHasUnsavedChanges() = true;
    SaveBackup(EditorUndo::UndoNone);
    SetMode(EditorMode::Browse);
}

void FicheEdition::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this); // tells the toolkit the area is painted; nothing is drawn
    if (!m_nameField)
        return;

    if (m_editedFood.GetName() == kUnknownName || resetRequested)
    {
        // After a delete the deleted food stays the one "Annule" puts back; a newly
        // read catalogue has nothing to take back.
        const bool keepDeleted = !resetRequested && m_lastUndo == EditorUndo::UndoDelete;
        resetRequested = false;
        refreshRequested = true;
        m_mode = EditorMode::Browse;
        m_editedFood = m_catalogue.First();
        if (!keepDeleted)
            SaveBackup(EditorUndo::UndoNone);
        FillFields();
    }

    RefreshControls(m_editedFood);

    if (refreshRequested)
    {
        refreshRequested = false;
        FillFields();
        if (wxWindow* main = GetParent())
            main->Refresh(true);
    }

    if (relayoutRequested)
    {
        relayoutRequested = false;
        PlaceControls();
    }
}

void FicheEdition::OnSize(wxSizeEvent& /*event*/)
{
    relayoutRequested = true;
}

void FicheEdition::OnClose(wxCloseEvent& /*event*/)
{
    SaveBackup(EditorUndo::UndoNone);
    SetMode(EditorMode::Browse);
    // The main window, which made the editor its child and is disabled while it shows.
    if (wxWindow* main = GetParent())
    {
        main->Enable(true);
        main->Refresh(true);
    }
    Show(false);
}
