// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu bar and the tool bar.
#include "app/main_frame.h"

#include "about/apropos.h"
#include "balance/bilan_repas.h"
#include "diagram/tgraphique.h"
#include "editor/fiche_edition.h"
#include "i18n/translation_dictionary.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "print/graph_printout.h"
#include "print/print_preview.h"
#include "print/print_title.h"
#include "ui/message_box.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/splash.h>

namespace
{
wxString FoodFileFilter()
{
    return T("Fichiers d'aliments") + "(*.sapd)|*.sapd|" + T("Tous fichiers") + "(*.*)|*.*";
}
} // namespace

void MainFrame::MakeCurrentFile(const wxString& path)
{
    // The full path the user chose or typed: on this toolkit the dialog's directory is
    // the folder it shows, which need not be the folder of a typed path.
    const wxFileName file(path);
    m_currentDirectory = file.GetPath();
    m_currentFileName = file.GetFullName();
    AskMealBalanceToRefresh(); // the catalogue listing names the file
}

void MainFrame::OnOpen(wxCommandEvent& /*event*/)
{
    if (!MayDropCatalogueChanges())
        return;
    wxFileDialog dialog(this, T("Ouvrir un fichier d'aliments"), wxEmptyString, wxEmptyString,
                        FoodFileFilter(), wxFD_OPEN);
    dialog.Centre(wxBOTH);
    dialog.SetDirectory(m_currentDirectory);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A file that cannot be read, or is no food file, does not become the current
    // file: "Enregistrer" keeps writing where the catalogue came from.
    OpenFoodFile(dialog.GetPath());
}

void MainFrame::OnSaveAs(wxCommandEvent& /*event*/)
{
    SaveAs();
    Refresh(true);
}

bool MainFrame::SaveAs()
{
    wxString folder = m_currentDirectory;
    wxString name = T("Sans titre");
    for (;;)
    {
        wxFileDialog dialog(this, T("Enregistrer sous..."), wxEmptyString, name, FoodFileFilter(),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        dialog.Centre(wxBOTH);
        dialog.SetDirectory(folder);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        if (const std::optional<wxString> path = SavePathFor(dialog.GetPath()))
            return SaveCatalogueAs(*path);
        // Not to be replaced: the dialog again, where the user was.
        const wxFileName typed(dialog.GetPath());
        folder = typed.GetPath();
        name = typed.GetFullName();
    }
}

std::optional<wxString> MainFrame::SavePathFor(const wxString& chosen)
{
    return ConfirmSavePath(WithFoodFileExtension(chosen), chosen);
}

std::optional<wxString> MainFrame::ConfirmSavePath(const wxString& path, const wxString& chosen)
{
    if (path == chosen || !wxFileExists(path))
        return path;
    const wxFileName file(path);
    if (AskUser(this,
                wxString::Format(T(L"Un fichier nomm\u00E9 \u00AB %s \u00BB existe d\u00E9j\u00E0. "
                                   L"Le remplacer ?"),
                                 file.GetFullName()),
                file.GetPath(), "Remplacer", "Annule") != wxID_YES)
        return std::nullopt;
    return path;
}

bool MainFrame::SaveCatalogueAs(const wxString& path)
{
    const wxString previousDirectory = m_currentDirectory;
    const wxString previousName = m_currentFileName;
    MakeCurrentFile(path);
    if (WriteCatalogue())
        return true;
    // The writer reports the failure; the file that was current stays so, rather than
    // a name where nothing was written.
    SetCurrentFile(previousDirectory, previousName);
    AskMealBalanceToRefresh();
    return false;
}

void MainFrame::OnQuit(wxCommandEvent& /*event*/)
{
    wxCloseEvent close;
    OnClose(close);
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    // Unsaved changes of the catalogue and the meal are asked about first; the children go with
    // the frame.
    if (event.CanVeto() && !MayDropUnsavedWork())
    {
        event.Veto();
        return;
    }
    Destroy();
}

void MainFrame::OnShowMealBalance(wxCommandEvent& /*event*/)
{
    MealBalanceWindow();
    m_mealBalance->table = &Meal();
    m_mealBalance->SetTitle(T("Bilan repas"));
    m_mealBalance->showsCatalogue = false;
    m_mealBalance->refreshRequested = true;
    m_mealBalance->Show(true);
    m_mealBalance->Refresh(true);
    Refresh(true);
}

void MainFrame::OnShowCatalogue(wxCommandEvent& /*event*/)
{
    MealBalanceWindow();
    m_mealBalance->table = &Catalogue();
    m_mealBalance->SetTitle(T("Aliments disponibles"));
    m_mealBalance->showsCatalogue = true;
    m_mealBalance->refreshRequested = true;
    m_mealBalance->Show(true);
    Refresh(true);
}

void MainFrame::OnShowEditor(wxCommandEvent& /*event*/)
{
    FoodEditor();
    m_editor->Show(true);
    m_editor->refreshRequested = true;
    Enable(false);
    m_editor->Refresh(true);
}

void MainFrame::OnToggleUnit(wxCommandEvent& /*event*/)
{
    wxString& unit = EnergyUnit();
    unit = unit != kUnitKcal ? kUnitKcal : kUnitKJ;
    m_energyGauge->SetRange(unit != kUnitKcal ? 20900 : 5000);
    AskMealBalanceToRefresh();
    relabelRequested = true;
    relayoutRequested = true;
    Refresh(true);
}

void MainFrame::OnTogglePercentBasis(wxCommandEvent& /*event*/)
{
    wxString& basis = PercentageBasis();
    basis = basis != kBasisMass ? kBasisMass : kBasisEnergy;
    AskMealBalanceToRefresh();
    relabelRequested = true;
    Refresh(true);
}

void MainFrame::OnAbout(wxCommandEvent& /*event*/)
{
    AboutWindow()->Show(true);
}

void MainFrame::OnDisclaimer(wxCommandEvent& /*event*/)
{
    wxImage::AddHandler(new wxPNGHandler); // a second registration is dropped
    const wxString path = m_dataDirectory + "/" + T("DisclaimimageFra.png");
    wxBitmap picture;
    if (wxFileExists(path) && picture.LoadFile(path, wxBITMAP_TYPE_PNG))
    {
        new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 6000, nullptr,
                           wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    }
    wxYield();
}

void MainFrame::OnHelp(wxCommandEvent& /*event*/)
{
    // The controller holds the book of one language, so that its contents list only
    // that book: made at the first request (reading a book costs the start-up a good
    // part of its time) and made again, its window closed, after a change of language.
    const wxString book = T("sapidorafrahlp");
    if (!m_help || m_helpLanguage != CurrentLanguage())
    {
        CloseHelp();
        m_help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, this);
        m_helpLanguage = CurrentLanguage();
        // A missing book is simply absent from the help window; no message.
        wxLogNull quiet;
        m_help->Initialize(m_dataDirectory + "/" + book + ".zip");
        m_help->SetShouldPreventAppExit(true);
    }
    // The help window's title follows the language, as every other text does.
    m_help->SetTitleFormat(T("Rubriques d'aide") + " - %s");
    m_help->DisplayContents();
    m_help->Display(book);
}

void MainFrame::CloseHelp()
{
    if (!m_help)
        return;
    // An open help window is a child of this frame that writes to its controller when
    // it goes: it goes first, at once, not at the next idle time.
    delete m_help->GetFrame();
    m_help.reset();
}

void MainFrame::SwitchLanguage(Language language)
{
    // Nothing is relabelled before the next paint.
    SetCurrentLanguage(language);
    relabelRequested = true;
    Refresh(true);
}

void MainFrame::OnLanguageFrench(wxCommandEvent& /*event*/)
{
    SwitchLanguage(kFrench);
}

void MainFrame::OnLanguageEnglish(wxCommandEvent& /*event*/)
{
    SwitchLanguage(kEnglish);
}

void MainFrame::OnLanguageSpanish(wxCommandEvent& /*event*/)
{
    SwitchLanguage(kSpanish);
}

void MainFrame::OnPrintPreview(wxCommandEvent& /*event*/)
{
    // The meal file names the meal; without one the title line calls it the meal balance.
    const wxString titleLine =
        PrintTitleLine(m_mealFileName, m_currentFileName, wxDateTime::Today());
    // "Liste 1" is shown; "Liste 2" is the one printed from the preview.
    ShowPrintPreview(this, new GraphPrintout("Liste 1", *m_triangle, titleLine),
                     new GraphPrintout("Liste 2", *m_triangle, titleLine), *m_printData,
                     T(L"Aliments"));
}
