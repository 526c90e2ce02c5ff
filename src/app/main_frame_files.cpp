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
#include <wx/msgdlg.h>

#include <vector>

wxString MainFrame::FoodFilePath() const
{
    return m_currentDirectory + "/" + m_currentFileName;
}

void MainFrame::SaveFoodFile(wxCommandEvent& /*event*/)
{
    if (Catalogue().Empty())
        BuildDefaultCatalogue();
    // Failures are reported by the writer through the toolkit's log; the previous
    // file stays whole.
    WriteFoodFile(FoodFilePath(), Catalogue());
    Refresh(true);
}

void MainFrame::RefillFoodChooser()
{
    m_foodChooser->Clear();
    const FoodTable& catalogue = Catalogue();
    if (catalogue.Empty())
    {
        wxMessageBox(T("Liste vide"), "Message", wxOK | wxCENTRE);
        return;
    }
    wxArrayString names;
    names.reserve(catalogue.Size());
    for (auto it = catalogue.begin(); it != catalogue.end(); ++it)
        names.push_back(it.Name());
    FillComboBox(m_foodChooser, names);
    m_foodChooser->SetSelection(0);
}

int MainFrame::LoadFoodFile(const wxString& path)
{
    int result = 0;
    std::vector<std::uint8_t> bytes;
    if (ReadFileBytes(path, bytes))
    {
        FoodTable& catalogue = Catalogue();
        catalogue.Clear();
        DecodeCurrentRecords(bytes, catalogue);
        if (DetectLayout(catalogue) == FoodFileLayout::Legacy)
            result = ImportLegacyFoodFile(path) ? 1 : 0;
        else
            result = 1;
        RefillFoodChooser();
        UpdateBalanceReference();
    }
    m_editor->resetRequested = true;
    m_editor->catalogueChanged = true;
    m_mealBalance->refreshRequested = true;
    Refresh(true);
    return result;
}

bool MainFrame::ImportLegacyFoodFile(const wxString& path)
{
    const TranslationDictionary dict = BuildDictionary();
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    FoodTable& catalogue = Catalogue();
    catalogue.Clear();
    wxMessageBox(Translate(dict, L"Ce fichier est r\u00E9cup\u00E9r\u00E9 de l'ancien format. "
                                 L"Enregistrez le sous un nouveau nom si vous voulez "
                                 L"conservez l'original"),
                 "Message", wxOK | wxCENTRE, nullptr);
    DecodeLegacyRecords(bytes, catalogue);
    return true;
}
