// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the user documentation: starts the main window on a small
// demonstration catalogue, composes a meal with the window's own controls, opens
// each secondary window and the print preview, and saves each window as it shows
// on the screen. Every step waits for the window to be shown and painted, so a
// slow machine gives the same pictures, only later.
// Given CHECK_DIR, it then prints the meal's diagram and balance as a user does,
// through their previews and the print dialog's "Print to File", into
// CHECK_DIR/triangle.pdf and CHECK_DIR/balance.pdf; lists a catalogue of several
// pages in the meal balance window, looks at its print preview (zoomed to 50, 70 and
// 100 %, first and last page) and prints it into CHECK_DIR/listing.pdf, for
// scripts/screenshots.sh to check.
// Usage: screenshot_tour OUTPUT_DIR [CHECK_DIR]   (needs a display; LANG picks the language)

#include "about/apropos.h"
#include "app/food_chooser_rows.h"
#include "app/identifiers.h"
#include "app/main_frame.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "i18n/system_locale.h"
#include "model/balance.h"
#include "model/food_table.h"
#include "../gui/window_probes.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/prntbase.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
struct DemoFood
{
    const char* name;
    int group;
    float carbohydrate;
    float protein;
    float fat;
};

// Usual values for 100 g, enough to give the diagram and the listing some body.
const DemoFood kDemoFoods[] = {
    {"Poulet", 0, 0.0f, 27.0f, 7.7f},     {"Oeuf", 0, 0.7f, 12.6f, 9.5f},
    {"Lentilles", 2, 20.0f, 9.0f, 0.4f},  {"Yaourt", 1, 4.7f, 3.5f, 3.3f},
    {"Emmental", 1, 0.5f, 28.0f, 30.0f},  {"Pain", 2, 49.0f, 9.0f, 3.2f},
    {"Riz cuit", 2, 28.0f, 2.7f, 0.3f},   {"Huile d'olive", 3, 0.0f, 0.0f, 100.0f},
    {"Beurre", 3, 0.6f, 0.9f, 82.0f},     {"Carottes", 4, 7.6f, 0.9f, 0.2f},
    {"Tomate", 4, 3.9f, 0.9f, 0.2f},      {"Haricots verts", 5, 4.7f, 1.8f, 0.2f},
    {"Pomme", 6, 11.6f, 0.3f, 0.2f},      {"Chocolat noir", 6, 46.0f, 7.8f, 32.0f},
};

struct MealItem
{
    const char* name;
    int grams;
};

// Five foods: the printouts' check finds each of them in the diagram's legend.
const MealItem kDemoMeal[] = {
    {"Poulet", 150}, {"Riz cuit", 200}, {"Haricots verts", 150},
    {"Huile d'olive", 10}, {"Pomme", 150},
};

/// Yields until pred holds or ms have passed; a timeout says what never came.
bool WaitFor(const char* what, const std::function<bool()>& pred, long ms)
{
    wxStopWatch watch;
    while (!pred())
    {
        if (watch.Time() > ms)
        {
            std::fprintf(stderr, "Timed out after %ld ms waiting for %s\n", ms, what);
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    return true;
}

/// Lets paints and other pending events run for a while.
void Settle(long ms = 400)
{
    wxStopWatch watch;
    while (watch.Time() < ms)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

/// What the screen shows of a top-level window, read from the X server (with no
/// window manager there is no frame around it).
wxImage Grab(wxWindow* window)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    if (!gdkWindow)
        return wxImage();
    const int width = gdk_window_get_width(gdkWindow);
    const int height = gdk_window_get_height(gdkWindow);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, width, height);
    if (!pixbuf)
        return wxImage();
    wxImage image(width, height);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                *out++ = pixels[y * stride + x * channels + c];
    g_object_unref(pixbuf);
    return image;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(),
                       static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

/// True once the window is really on the screen, not only marked as shown.
bool OnScreen(wxWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    return widget && gtk_widget_get_mapped(widget) && gtk_widget_get_window(widget) &&
           gdk_window_is_viewable(gtk_widget_get_window(widget));
}

/// Saves the window as the screen shows it. A window reaches the screen some time
/// after it was shown, and draws in steps: the picture is taken once the window is
/// mapped and what the screen shows of it has stopped changing.
bool Capture(wxWindow* window, const wxString& path)
{
    window->Raise();
    bool settled = WaitFor("the window to show on screen",
                           [window] { return OnScreen(window); }, 20000);
    window->Refresh();
    wxImage last;
    wxImage now;
    wxStopWatch watch;
    do
    {
        last = now;
        Settle(300);
        window->Update();
        now = Grab(window);
    } while (!SameImage(now, last) && watch.Time() < 20000);
    settled = settled && SameImage(now, last);
    if (!settled)
        std::fprintf(stderr, "%s: the window did not settle on the screen\n",
                     static_cast<const char*>(path.utf8_str()));
    if (!now.SaveFile(path, wxBITMAP_TYPE_PNG))
        return false;
    std::printf("%s (%dx%d)\n", static_cast<const char*>(path.utf8_str()), now.GetWidth(),
                now.GetHeight());
    return settled;
}

void Command(MainFrame* frame, int id, wxEventType type = wxEVT_MENU)
{
    wxCommandEvent event(type, id);
    frame->ProcessWindowEvent(event);
}

void Button(MainFrame* frame, wxButton* button)
{
    Command(frame, button->GetId(), wxEVT_BUTTON);
}

bool ComposeMeal(MainFrame* frame)
{
    for (const MealItem& item : kDemoMeal)
    {
        Button(frame, Inside(frame).ChooseButton());
        wxComboBox* chooser = Inside(frame).FoodChooser();
        const int index = FindSortedRow(chooser, item.name);
        if (index == wxNOT_FOUND)
        {
            std::fprintf(stderr, "no food %s in the chooser\n", item.name);
            return false;
        }
        chooser->SetSelection(index);
        wxCommandEvent chosen(wxEVT_COMBOBOX, chooser->GetId());
        chosen.SetEventObject(chooser);
        chosen.SetInt(index);
        chooser->ProcessWindowEvent(chosen);
        // The grams typed into the quantity field, then Enter, as a user does.
        Inside(frame).QuantityField()->ChangeValue(wxString::Format("%d", item.grams));
        Command(frame, Inside(frame).QuantityField()->GetId(), wxEVT_TEXT_ENTER);
        Settle(50);
    }
    // The last food back in modifying mode, its grams in the field.
    Button(frame, Inside(frame).ModifyButton());
    Settle(50);
    return true;
}

/// Saves what the screen shows of a GTK window (one the toolkit does not know, such as
/// the print dialog).
void SaveGtkWindow(GtkWidget* widget, const char* path)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow)
        return;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, gdk_window_get_width(gdkWindow),
                                                   gdk_window_get_height(gdkWindow));
    if (!pixbuf)
        return;
    if (gdk_pixbuf_save(pixbuf, path, "png", nullptr, nullptr))
        std::printf("%s\n", path);
    g_object_unref(pixbuf);
}

/// Answers the print dialog as a user printing to a file does: chooses the printer
/// "Print to File", names the file and its format, and presses "Print". Runs from a
/// timer inside the dialog's own loop, which the print command does not leave until
/// the dialog is answered.
struct PrintToFile
{
    wxString pdf;
    wxString dialogPicture;
    wxStopWatch watch;
    bool pictureTaken = false;
    bool answered = false;
    bool finished = false; // the timer has stopped itself

    static gboolean Step(gpointer data)
    {
        auto* self = static_cast<PrintToFile*>(data);
        GList* windows = gtk_window_list_toplevels();
        GtkPrintUnixDialog* dialog = nullptr;
        for (GList* w = windows; w; w = w->next)
        {
            if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
                dialog = GTK_PRINT_UNIX_DIALOG(w->data);
        }
        g_list_free(windows);
        if (!dialog)
            return G_SOURCE_CONTINUE;
        if (self->watch.Time() > 60000)
        {
            std::fputs("the print dialog offers no \"Print to File\": cancelled\n", stderr);
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            self->finished = true;
            return G_SOURCE_REMOVE;
        }
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
        const bool toFile =
            printer && std::strcmp(gtk_printer_get_name(printer), "Print to File") == 0;
        if (!self->pictureTaken && printer)
        {
            // The dialog as it first offers itself: the page range it proposes.
            SaveGtkWindow(GTK_WIDGET(dialog), self->dialogPicture.utf8_str());
            self->pictureTaken = true;
        }
        if (!toFile)
        {
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
            gtk_print_settings_set_printer(settings, "Print to File");
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI,
                                   ("file://" + self->pdf).utf8_str());
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
            gtk_print_unix_dialog_set_settings(dialog, settings);
            g_object_unref(settings);
            return G_SOURCE_CONTINUE;
        }
        GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        if (print)
            gtk_button_clicked(GTK_BUTTON(print));
        else
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        self->answered = true;
        self->finished = true;
        return G_SOURCE_REMOVE;
    }
};

/// The newest shown top-level window that is not one of those given.
wxTopLevelWindow* NewestOtherWindow(const std::vector<wxWindow*>& known)
{
    wxTopLevelWindow* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
    {
        bool isKnown = false;
        for (wxWindow* k : known)
            isKnown = isKnown || k == window;
        if (!isKnown && window->IsShown())
            found = wxDynamicCast(window, wxTopLevelWindow);
    }
    return found;
}

void PreviewButton(wxPreviewControlBar* bar, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(bar);
    bar->ProcessWindowEvent(event);
}

void Zoom(wxPreviewControlBar* bar, int percent)
{
    auto* zoom = wxDynamicCast(bar->FindWindow(wxID_PREVIEW_ZOOM), wxChoice);
    if (!zoom)
        return;
    zoom->SetStringSelection(wxString::Format("%d%%", percent));
    wxCommandEvent event(wxEVT_CHOICE, zoom->GetId());
    event.SetEventObject(zoom);
    event.SetInt(zoom->GetSelection());
    zoom->ProcessWindowEvent(event);
}

/// Prints what the preview shows through its print dialog's "Print to File" into pdf.
/// Returns 1 when nothing was printed.
int PrintToPdf(wxPreviewControlBar* bar, const wxString& pdf, const wxString& dialogPicture)
{
    PrintToFile answer;
    answer.pdf = pdf;
    answer.dialogPicture = dialogPicture;
    wxRemoveFile(answer.pdf);
    const guint timer = g_timeout_add(200, PrintToFile::Step, &answer);
    PreviewButton(bar, wxID_PREVIEW_PRINT); // returns once the dialog is answered
    if (!answer.finished)
        g_source_remove(timer);
    if (!wxFileExists(answer.pdf))
    {
        std::fprintf(stderr, "nothing printed to %s\n",
                     static_cast<const char*>(answer.pdf.utf8_str()));
        return 1;
    }
    std::printf("%s\n", static_cast<const char*>(answer.pdf.utf8_str()));
    return 0;
}

/// The preview frame a print command opened: the newest shown window not known yet.
wxPreviewFrame* OpenedPreview(const std::vector<wxWindow*>& known)
{
    wxTopLevelWindow* found = nullptr;
    WaitFor("a new window to show on screen",
            [&] { return (found = NewestOtherWindow(known)) != nullptr &&
                         found->IsShownOnScreen(); }, 10000);
    auto* preview = wxDynamicCast(found, wxPreviewFrame);
    return preview && preview->GetControlBar() ? preview : nullptr;
}

/// The meal's two printouts, the diagram and the meal balance, each looked at in its
/// preview (at the size it opens at) and printed to a PDF file for scripts/screenshots.sh
/// to check. Returns the number of pictures or files missing.
int CheckMealPrintouts(MainFrame* frame, const wxString& checks)
{
    int missing = 0;
    std::vector<wxWindow*> known = {frame};
    Command(frame, MainIds().print);
    if (wxPreviewFrame* preview = OpenedPreview(known))
    {
        missing += Capture(preview, checks + "/triangle-preview.png") ? 0 : 1;
        missing += PrintToPdf(preview->GetControlBar(), checks + "/triangle.pdf",
                              checks + "/triangle-print-dialog.png");
        preview->Close(true /*force*/);
        Settle(100);
    }
    else
    {
        std::fputs("no print preview of the diagram\n", stderr);
        ++missing;
    }

    BilanRepas* balance = frame->MealBalanceWindow();
    Command(frame, MainIds().mealBalance);
    if (!WaitFor("the meal balance window to show its text",
                 [balance] { return balance->IsShownOnScreen() && !balance->refreshRequested; },
                 10000))
    {
        std::fputs("no meal balance window\n", stderr);
        return missing + 1;
    }
    known.push_back(balance);
    wxCommandEvent press(wxEVT_BUTTON, balance->PrintButton()->GetId());
    press.SetEventObject(balance->PrintButton());
    balance->ProcessWindowEvent(press);
    if (wxPreviewFrame* preview = OpenedPreview(known))
    {
        missing += Capture(preview, checks + "/balance-preview.png") ? 0 : 1;
        missing += PrintToPdf(preview->GetControlBar(), checks + "/balance.pdf",
                              checks + "/balance-print-dialog.png");
        preview->Close(true /*force*/);
    }
    else
    {
        std::fputs("no print preview of the meal balance\n", stderr);
        ++missing;
    }
    balance->Hide();
    Settle(100);
    return missing;
}

/// The catalogue listing of several pages, its preview and its printing to a PDF file.
/// Returns the number of pictures or files missing.
int CheckListingPrintout(MainFrame* frame, const wxString& checks)
{
    // Names of 20 characters, as many names of real food tables have: a food and a
    // variety, the variety's letters told apart by the food's number.
    const char* const foods[] = {"Amaranth seed", "Barley flakes", "Chickpeas", "Dried apricots",
                                 "Goat cheese", "Green lentils", "Hazelnut butter",
                                 "Jasmine rice", "Kidney beans", "Millet flour", "Oat bran",
                                 "Quinoa", "Rye bread", "Walnut kernels"};
    const int kinds = static_cast<int>(sizeof foods / sizeof foods[0]);
    for (int i = 0; i < 527; ++i)
    {
        wxString name = wxString(foods[i % kinds]) + ", ";
        for (int n = i / kinds; name.length() < 20; n /= 26)
            name += static_cast<char>('a' + n % 26);
        const NutrientValues values{i % 7, 12.5f + (i * 7) % 60, 3.0f + i % 20, 0.5f + i % 30,
                                    100.0f};
        Catalogue().Insert(FoodEntry(name, values));
    }
    BilanRepas* balance = frame->MealBalanceWindow();
    Command(frame, MainIds().availableFoods);
    if (!WaitFor("the meal balance window to show its text",
                 [balance] { return balance->IsShownOnScreen() && !balance->refreshRequested; },
                 10000))
    {
        std::fputs("no listing window\n", stderr);
        return 1;
    }
    int missing = Capture(balance, checks + "/listing-window.png") ? 0 : 1;

    std::vector<wxWindow*> known = {frame, balance};
    wxCommandEvent press(wxEVT_BUTTON, balance->PrintButton()->GetId());
    press.SetEventObject(balance->PrintButton());
    balance->ProcessWindowEvent(press);
    wxPreviewFrame* preview = OpenedPreview(known);
    if (!preview)
    {
        std::fputs("no print preview of the listing\n", stderr);
        return missing + 1;
    }
    preview->SetSize(wxRect(40, 40, 640, 900));
    wxPreviewControlBar* bar = preview->GetControlBar();
    const struct
    {
        int zoom;
        const char* file;
    } zooms[] = {{50, "listing-preview-50.png"}, {100, "listing-preview-100.png"},
                 {70, "listing-preview-70.png"}};
    for (const auto& z : zooms)
    {
        Zoom(bar, z.zoom);
        if (!Capture(preview, checks + "/" + z.file))
            ++missing;
    }
    PreviewButton(bar, wxID_PREVIEW_LAST);
    if (!Capture(preview, checks + "/listing-preview-last.png"))
        ++missing;
    std::printf("preview: %d pages, showing page %d\n",
                bar->GetPrintPreview()->GetMaxPage(), bar->GetPrintPreview()->GetCurrentPage());

    missing += PrintToPdf(bar, checks + "/listing.pdf", checks + "/print-dialog.png");
    preview->Close(true /*force*/);
    balance->Hide();
    Settle(100);
    return missing;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fputs("usage: screenshot_tour OUTPUT_DIR [CHECK_DIR]\n", stderr);
        return 2;
    }
    const wxString output = wxFileName::DirName(wxString::FromUTF8(argv[1])).GetPath();
    wxString checks;
    if (argc == 3)
    {
        // The print dialog takes the PDF's name as a URI, which must be absolute.
        wxFileName dir = wxFileName::DirName(wxString::FromUTF8(argv[2]));
        dir.MakeAbsolute();
        checks = dir.GetPath();
    }
    // The toolkit must not take the output folder for an option of its own.
    int toolkitArgc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, argv))
    {
        std::fputs("cannot start the toolkit (no display?)\n", stderr);
        return 1;
    }
    // A log box would block the tour: reports go to the standard error.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->SetAppName("sapidora");
    // As the program starts: the print preview's own buttons in the language of LANG.
    UseUserLocaleCategories();
    LoadToolkitTextsOnce();
    wxInitAllImageHandlers();
    wxTheApp->CallOnInit();
    // A blinking caret would make every picture differ from the last one.
    g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);

    wxFileName::Mkdir(output, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!checks.empty())
        wxFileName::Mkdir(checks, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    // A private prefix holding the demonstration catalogue as its default file.
    char pattern[] = "/tmp/sapidora-tour-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        return 1;
    const wxString prefix = wxString::FromUTF8(made);
    wxFileName::Mkdir(prefix + "/share/sapidora", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxStandardPaths::Get().SetInstallPrefix(prefix);
    BuildDefaultCatalogue();
    for (const DemoFood& food : kDemoFoods)
        Catalogue().Insert(FoodEntry(food.name, NutrientValues{food.group, food.carbohydrate,
                                                               food.protein, food.fat, 100.0f}));
    WriteFoodFile(prefix + "/share/sapidora/defaut.sapd", Catalogue());
    Catalogue().Clear();

    int missing = 0;
    auto frame = new MainFrame();
    frame->Show(true);
    WaitFor("the main window to show on screen",
            [frame] { return frame->IsShownOnScreen(); }, 30000);
    Settle();
    if (!ComposeMeal(frame) || !Capture(frame, output + "/main-window.png"))
    {
        wxFileName::Rmdir(prefix, wxPATH_RMDIR_RECURSIVE);
        return 1;
    }
    std::vector<wxWindow*> known = {frame};

    // Each secondary window in turn, alone on top of the main window.
    struct Shot
    {
        int command;
        wxWindow* window;
        const char* file;
    };
    const MainIdentifiers& ids = MainIds();
    const Shot shots[] = {
        {ids.mealBalance, frame->MealBalanceWindow(), "meal-balance.png"},
        {ids.about, frame->AboutWindow(), "about.png"},
        {ids.foodEditor, frame->FoodEditor(), "food-editor.png"},
    };
    for (const Shot& shot : shots)
    {
        Command(frame, shot.command);
        if (!WaitFor("the window to show on screen",
                     [&shot] { return shot.window->IsShownOnScreen(); }, 10000))
        {
            std::fprintf(stderr, "not shown, no picture: %s\n", shot.file);
            ++missing;
            continue;
        }
        if (!Capture(shot.window, output + "/" + shot.file))
            ++missing;
        shot.window->Hide();
        frame->Enable(true);
        Settle(100);
    }

    // The triangle's print preview: a frame of its own, found as the new window, at
    // the size it opens at.
    Command(frame, ids.print);
    wxTopLevelWindow* preview = nullptr;
    WaitFor("the print preview to show on screen",
            [&] { return (preview = NewestOtherWindow(known)) != nullptr &&
                         preview->IsShownOnScreen(); }, 10000);
    if (preview)
    {
        if (!Capture(preview, output + "/print-preview.png"))
            ++missing;
        preview->Close(true);
        Settle(100);
    }
    else
    {
        std::fputs("no print preview, no picture: print-preview.png\n", stderr);
        ++missing;
    }

    if (!checks.empty())
    {
        // The meal first: the listing fills the catalogue with hundreds of foods.
        missing += CheckMealPrintouts(frame, checks);
        missing += CheckListingPrintout(frame, checks);
    }

    frame->Destroy();
    Settle(100);
    wxFileName::Rmdir(prefix, wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (missing)
        std::fprintf(stderr, "%d picture(s) missing\n", missing);
    return 0;
}
