// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_frame.h"

#include "about/apropos.h"
#include "app/food_chooser_rows.h"
#include "app/command_table.h"
#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "diagram/tgraphique.h"
#include "editor/fiche_edition.h"
#include "i18n/language.h"
#include "i18n/relabel_ui.h"
#include "i18n/system_locale.h"
#include "i18n/translation_dictionary.h"
#include "layout/per_mille.h"
#include "model/food_search.h"
#include "model/food_table.h"
#include "pictures/pictures.h"
#include "ui/name_completion.h"
#include "ui/window_helpers.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/combobox.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/gauge.h>
#include <wx/html/helpctrl.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <malloc.h>

namespace
{
MainFrame* g_mainFrame = nullptr;
}

MainFrame* TheMainFrame()
{
    return g_mainFrame;
}

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_PAINT(MainFrame::OnPaint)
    EVT_SIZE(MainFrame::OnSize)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_RADIOBOX(MainIds().stepBox, MainFrame::OnStepChoice)
    EVT_COMBOBOX(MainIds().foodChooser, MainFrame::OnFoodSelected)
    EVT_TEXT_ENTER(MainIds().foodChooser, MainFrame::OnFoodTextEnter)
    EVT_TEXT_ENTER(MainIds().energyField, MainFrame::OnEnergyTextEnter)
    EVT_MENU(MainIds().quit, MainFrame::OnQuit)
    EVT_MENU(MainIds().print, MainFrame::OnPrintPreview)
    EVT_MENU(MainIds().open, MainFrame::OnOpen)
    EVT_MENU(MainIds().save, MainFrame::SaveFoodFile)
    EVT_MENU(MainIds().saveAs, MainFrame::OnSaveAs)
    EVT_MENU(MainIds().openMeal, MainFrame::OnOpenMeal)
    EVT_MENU(MainIds().addMeal, MainFrame::OnAddMeal)
    EVT_MENU(MainIds().saveMeal, MainFrame::OnSaveMeal)
    EVT_MENU(MainIds().saveMealAs, MainFrame::OnSaveMealAs)
    EVT_MENU(MainIds().mealBalance, MainFrame::OnShowMealBalance)
    EVT_MENU(MainIds().foodEditor, MainFrame::OnShowEditor)
    EVT_MENU(MainIds().availableFoods, MainFrame::OnShowCatalogue)
    EVT_MENU(MainIds().recipeFood, MainFrame::OnMakeRecipeFood)
    EVT_MENU(MainIds().unit, MainFrame::OnToggleUnit)
    EVT_MENU(MainIds().percentageBasis, MainFrame::OnTogglePercentBasis)
    EVT_MENU(MainIds().disclaimer, MainFrame::OnDisclaimer)
    EVT_MENU(MainIds().about, MainFrame::OnAbout)
    EVT_MENU(MainIds().help, MainFrame::OnHelp)
    EVT_MENU(MainIds().french, MainFrame::OnLanguageFrench)
    EVT_MENU(MainIds().english, MainFrame::OnLanguageEnglish)
    EVT_MENU(MainIds().spanish, MainFrame::OnLanguageSpanish)
    EVT_BUTTON(MainIds().plus, MainFrame::OnPlus)
    EVT_BUTTON(MainIds().minus, MainFrame::OnMinus)
    EVT_BUTTON(MainIds().choose, MainFrame::OnChoose)
    EVT_BUTTON(MainIds().modify, MainFrame::OnModify)
    EVT_BUTTON(MainIds().purge, MainFrame::OnPurge)
    EVT_BUTTON(MainIds().adjust, MainFrame::OnAdjust)
    EVT_BUTTON(MainIds().remove, MainFrame::OnRemove)
    EVT_BUTTON(MainIds().restore, MainFrame::OnRestore)
    EVT_TEXT_ENTER(MainIds().quantityField, MainFrame::OnQuantityTextEnter)
wxEND_EVENT_TABLE()

MainFrame::MainFrame()
    : wxFrame(nullptr, wxID_ANY, "Sapidora", wxPoint(800, 100), wxSize(100, 100),
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE)
{
    g_mainFrame = this;

    LanguageFromEnvironment();

    SetBackgroundColour(SharedBackgroundColour());
    const wxRect& rect = DefaultFrameRect();
    SetSize(rect.x, rect.y, rect.width, rect.height, wxSIZE_AUTO);
    SetSizeHints(200, 200);
    SetSmallFont(this);
    SetIcon(wxIcon(pictures::AppIcon()));

    // The About window, the meal balance window and the food editor are made at
    // their first use (AboutWindow(), MealBalanceWindow(), FoodEditor()).

    m_dataDirectory = wxStandardPaths::Get().GetDataDir();
    m_currentDirectory = m_dataDirectory;
    m_currentFileName = Translate(SharedDictionary(), "defaut.sapd");
    // Read on another thread while the menus and the controls are made: a large
    // catalogue then costs the start-up much less.
    m_defaultFileRead = std::async(std::launch::async, [path = FoodFilePath()] {
        DefaultFileRead read; // a failure is read again, and told, on the main thread
        read.layout = ReadFoodFile(path, read.table, read.reading);
        return read;
    });

    wxImage::AddHandler(new wxPNGHandler);
    // The help books are zip archives; they are read at the first "Aide" (OnHelp).
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    CreateMenus();
    CreateTools();
    CreateControls();

    LoadDefaultFoodFile();

    wxCommandEvent selection;
    OnFoodSelected(selection);
    SetCompositionMode(true /*choosing*/);

    m_triangle = new Tgraphique(this, MainIds().trianglePanel, wxPoint(100, 100),
                                wxSize(100, 100), "Triangle");

    m_printData = std::make_unique<wxPrintData>();
    m_printData->SetPaperId(wxPAPER_A4);
    ShowTitle();
    m_building = false;
}

MainFrame::~MainFrame()
{
    // Child paints may still arrive while the children are destroyed.
    m_triangle = nullptr;
    m_chooserCompletion.reset();
    CloseHelp();
    // Emptied at once: the toolkit would otherwise remove the foods one signal at a
    // time while quitting, seconds with a large catalogue.
    FillComboBox(m_foodChooser, ChooserNames());
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

APropos* MainFrame::AboutWindow()
{
    if (!m_about)
    {
        m_about = new APropos(this, MainIds().aboutWindow);
        TakeCurrentLanguage(m_about);
    }
    return m_about;
}

BilanRepas* MainFrame::MealBalanceWindow()
{
    if (!m_mealBalance)
    {
        m_mealBalance = new BilanRepas(this, MainIds().mealBalanceWindow, m_currentFileName);
        m_mealBalance->mealFileName = &m_mealFileName;
        TakeCurrentLanguage(m_mealBalance);
    }
    return m_mealBalance;
}

FicheEdition* MainFrame::FoodEditor()
{
    if (!m_editor)
    {
        m_editor = new FicheEdition(this, MainIds().foodEditorWindow, Catalogue(), m_currentFileName);
        TakeCurrentLanguage(m_editor);
    }
    return m_editor;
}

void MainFrame::TakeCurrentLanguage(wxWindow* window)
{
    // A window made before the first paint, or between a change of language and
    // the paint that follows it, is relabelled by that paint with all the others.
    if (!relabelRequested)
        RelabelWindowTree(window);
}

void MainFrame::FinishStartUp()
{
    LoadToolkitTextsOnce();
    PrepareChooserPopup();
    if (m_chooserAwaitsRows)
    {
        if (ChooserRefillDue())
            RefillAfterCatalogueChange();
        else
            RefillFoodChooser();
    }
    // The search follows the catalogue now, not at the first key typed.
    CatalogueSearch();
    // What the reading, the chooser's fill and the search built on the way left free
    // (68 MB with 1,000,000 foods) goes back to the system rather than stay resident.
    malloc_trim(0);
    m_startUpFinished = true;
}

void MainFrame::CreateMenus()
{
    const MainIdentifiers& ids = MainIds();
    wxMenuBar* bar = new wxMenuBar;
    for (const MenuText& menuText : MenuTable())
    {
        wxMenu* menu = new wxMenu;
        for (const MenuItemText& item : menuText.items)
        {
            if (item.id)
                menu->Append(new wxMenuItem(menu, ids.*item.id, MenuItemLabel(item, item.french),
                                            item.help, item.kind));
            else
                menu->AppendSeparator();
        }
        bar->Append(menu, menuText.title);
    }
    SetMenuBar(bar);
}

void MainFrame::CreateTools()
{
    const MainIdentifiers& ids = MainIds();
    wxImage::AddHandler(new wxXPMHandler);
    wxToolBar* bar = CreateToolBar(wxNO_BORDER | wxTB_HORIZONTAL, ids.toolBar);
    bar->SetToolBitmapSize(wxBitmap(pictures::OpenTool()).GetSize());
    for (const ToolText& tool : ToolTable())
    {
        if (tool.id)
            bar->AddTool(ids.*tool.id, tool.label, wxBitmap(tool.picture()), wxNullBitmap,
                         tool.kind, tool.shortHelp, wxEmptyString);
        else
            bar->AddSeparator();
    }
    bar->Realize();
    SetToolBar(bar);
}

void MainFrame::CreateControls()
{
    const MainIdentifiers& ids = MainIds();
    // Provisional places (the first paint places every control again), in
    // thousandths of the frame's outer size: its client size, asked for now, would
    // make the toolkit measure the menu bar and the tool bar before showing them.
    const wxSize outer = GetSize();
    const auto place = [outer](int x, int y) {
        return wxPoint(PerMillePosition(outer.x, x), PerMillePosition(outer.y, y));
    };
    const auto extent = [outer](int w, int h) {
        return wxSize(PerMilleExtent(outer.x, w), PerMilleExtent(outer.y, h));
    };
    const wxPoint buttonPlace = place(10, 100);
    const wxSize buttonSize = extent(50, 50);

    m_stepPanel = new wxPanel(this, ids.stepPanel, place(10, 300), extent(10, 10),
                              wxFULL_REPAINT_ON_RESIZE);
    m_stepPanel->SetBackgroundColour(SharedBackgroundColour());

    const wxString steps[] = {" 5 g", "10 g", "50 g"};
    m_stepBox = new wxRadioBox(m_stepPanel, ids.stepBox, L"Valeur de l'incr\u00E9ment",
                               PerMillePoint(wxPoint(10, 100), m_stepPanel),
                               PerMilleSize(wxSize(190, 900), m_stepPanel), 3, steps,
                               1 /*major dimension*/,
                               wxRA_SPECIFY_ROWS | wxFULL_REPAINT_ON_RESIZE);

    m_plus = new wxButton(this, ids.plus, "+", buttonPlace, buttonSize);
    m_minus = new wxButton(this, ids.minus, "-", buttonPlace, buttonSize);
    m_choose = new wxButton(this, ids.choose, "Choisit", buttonPlace, buttonSize);
    m_modify = new wxButton(this, ids.modify, "Modifie", buttonPlace, buttonSize);
    m_purge = new wxButton(this, ids.purge, "Purge", buttonPlace, buttonSize);
    m_adjust = new wxButton(this, ids.adjust, "Ajuste", buttonPlace, buttonSize);
    m_remove = new wxButton(this, ids.remove, "Retire", buttonPlace, buttonSize);
    m_restore = new wxButton(this, ids.restore, L"R\u00E9tablit", buttonPlace, buttonSize);
    m_restore->SetToolTip(L"R\u00E9tablit le repas tel qu'il \u00E9tait avant \u00AB\u00A0Purge\u00A0\u00BB");

    const wxString placeholders[] = {"Un", "Deux", "Trois"};
    m_foodChooser = new wxComboBox(this, ids.foodChooser, wxEmptyString, wxPoint(10, 10),
                                   wxSize(100, 20), 3, placeholders, wxTE_PROCESS_ENTER);
    m_foodChooser->SetSelection(0);

    m_energyGauge = new wxGauge(this, ids.energyGauge, 20900, wxPoint(100, 100), wxSize(50, 100),
                                wxGA_VERTICAL | wxGA_SMOOTH);
    m_unitLabel = new wxStaticText(this, ids.unitLabel, "kJ", buttonPlace, buttonSize,
                                   wxST_NO_AUTORESIZE);
    m_energyField = new wxTextCtrl(this, ids.energyField, wxEmptyString, buttonPlace, buttonSize,
                                   wxTE_PROCESS_ENTER);
    // Disabled until a food is chosen; its name for a screen reader comes with the
    // relabelling, in the language of the moment.
    m_quantityField = new wxTextCtrl(this, ids.quantityField, wxEmptyString, buttonPlace,
                                     buttonSize, wxTE_PROCESS_ENTER | wxTE_RIGHT);
    m_quantityField->SetToolTip(L"Quantit\u00E9 en grammes");
    m_quantityField->MoveAfterInTabOrder(m_foodChooser); // Tab goes from the name to the grams
    m_quantityField->Disable();
    m_gramLabel = new wxStaticText(this, ids.gramLabel, "g", buttonPlace, buttonSize,
                                   wxST_NO_AUTORESIZE);
}

void MainFrame::SetCurrentFile(const wxString& directory, const wxString& name)
{
    m_currentDirectory = directory;
    m_currentFileName = name;
}
