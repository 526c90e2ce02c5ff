// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window tests' one look inside the main window and the food editor: the controls
// a user sees and the state behind them, read where the windows keep them. The windows
// themselves offer no getters for this.

#include "app/main_frame.h"
#include "editor/fiche_edition.h"

#include <memory>

// Gives tests read access to a window's internal state through a small object that holds just a
// reference. Inside() picks the probe class from the pointer's type, and each accessor then reads
// the window's member at the moment of the call, so a probe caches nothing. Its usual life is a
// single expression, such as Inside(frame).ChooseButton().
class MainFrameProbe
{
public:
    // The pointer is dereferenced here, so it must not be null, and the frame must outlive the
    // probe.
    explicit MainFrameProbe(const MainFrame* frame) : m_frame(*frame) {}

    // The reference leads into the frame itself, so it stays usable after a temporary probe is
    // gone and shows later changes to the name.
    const wxString& CurrentFileName() const { return m_frame.m_currentFileName; }
    const wxString& CurrentDirectory() const { return m_frame.m_currentDirectory; }
    // The frame is const but the control it points to is not, so a test can still act on what it
    // gets back.
    Tgraphique* TrianglePanel() const { return m_frame.m_triangle; }
    wxComboBox* FoodChooser() const { return m_frame.m_foodChooser; }
    /// The list of matching names under the chooser; nullptr until the start-up is
    /// finished.
    NameCompletion* ChooserCompletion() const { return m_frame.m_chooserCompletion.get(); }
    wxTextCtrl* EnergyField() const { return m_frame.m_energyField; }
    wxGauge* EnergyGauge() const { return m_frame.m_energyGauge; }
    wxStaticText* UnitLabel() const { return m_frame.m_unitLabel; }
    wxRadioBox* StepBox() const { return m_frame.m_stepBox; }
    wxPanel* StepPanel() const { return m_frame.m_stepPanel; }
    wxButton* PlusButton() const { return m_frame.m_plus; }
    wxButton* MinusButton() const { return m_frame.m_minus; }
    wxButton* ChooseButton() const { return m_frame.m_choose; }
    wxButton* ModifyButton() const { return m_frame.m_modify; }
    wxButton* PurgeButton() const { return m_frame.m_purge; }
    wxButton* AdjustButton() const { return m_frame.m_adjust; }
    wxButton* RemoveButton() const { return m_frame.m_remove; }
    wxButton* RestoreButton() const { return m_frame.m_restore; }
    wxTextCtrl* QuantityField() const { return m_frame.m_quantityField; }
    // Dereferences the member without a check, so the print data must exist before this is called.
    wxPrintData& PrintData() const { return *m_frame.m_printData; }
    /// Made at the first "Aide", not at start-up: nullptr until then.
    wxHtmlHelpController* HelpController() const { return m_frame.m_help.get(); }

private:
    const MainFrame& m_frame;
};

class FoodEditorProbe
{
public:
    explicit FoodEditorProbe(const FicheEdition* editor) : m_editor(*editor) {}

    // A live reference: it follows the editor's later edits, whereas Mode() and LastUndo() return
    // copies. Copy the food first to compare before and after.
    const FoodEntry& EditedFood() const { return m_editor.m_editedFood; }
    EditorMode Mode() const { return m_editor.m_mode; }
    EditorUndo LastUndo() const { return m_editor.m_lastUndo; }
    // The index goes straight to the array, so the caller must keep it in range; PercentLabel()
    // works the same way.
    wxStaticText* ColumnHeader(int i) const { return m_editor.m_headers[i]; }
    wxTextCtrl* NameField() const { return m_editor.m_nameField; }
    wxTextCtrl* CarbohydrateField() const { return m_editor.m_carbohydrateField; }
    wxTextCtrl* ProteinField() const { return m_editor.m_proteinField; }
    wxTextCtrl* FatField() const { return m_editor.m_fatField; }
    wxComboBox* GroupList() const { return m_editor.m_groupList; }
    wxStaticText* PercentOfLabel() const { return m_editor.m_percentOfLabel; }
    wxStaticText* PercentLabel(int i) const { return m_editor.m_percentLabels[i]; }
    wxStaticText* EnergyLabel() const { return m_editor.m_energyLabel; }
    wxTextCtrl* NewNameField() const { return m_editor.m_newNameField; }
    wxButton* AddButton() const { return m_editor.m_addButton; }
    wxButton* DeleteButton() const { return m_editor.m_deleteButton; }
    wxButton* RenameButton() const { return m_editor.m_renameButton; }
    wxButton* UndoButton() const { return m_editor.m_undoButton; }
    wxStaticText* CountLabel() const { return m_editor.m_countLabel; }
    // The editor keeps ownership; the caller must not delete the result.
    NameCompletion* NameFieldCompletion() const { return m_editor.m_nameCompletion.get(); }

private:
    const FicheEdition& m_editor;
};

// Inline because the header may be included in several source files of one program.
inline MainFrameProbe Inside(const MainFrame* frame)
{
    return MainFrameProbe(frame);
}

inline FoodEditorProbe Inside(const FicheEdition* editor)
{
    return FoodEditorProbe(editor);
}

// Lets a test pass its owning pointer directly: get() yields a plain pointer, whose type selects
// one of the two overloads above, and auto takes on that probe's type. Ownership stays with the
// caller, and an empty pointer must not be passed.
template <typename Window>
auto Inside(const std::unique_ptr<Window>& window)
{
    return Inside(window.get());
}
