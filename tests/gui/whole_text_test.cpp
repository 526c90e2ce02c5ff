// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of every window shows its whole text at the windows' default sizes,
// in French, English and Spanish, started in a language or switched to it from the
// menu: read from what GTK really laid out (the text's Pango layout against the room
// the widget was given), not from the program's own measures.
#include "main_frame_fixture.h"

#include "about/apropos.h"
#include "app/identifiers.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "window_probes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <gtk/gtk.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
using Problems = std::vector<std::string>;

std::string Describe(wxWindow* control, const wxString& text)
{
    return std::string(wxString(control->GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
           text.utf8_string() + "\"";
}

int LogicalWidth(PangoLayout* layout)
{
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return logical.width;
}

int Width(GtkWidget* widget)
{
    return gtk_widget_get_allocated_width(widget);
}

int BorderWidth(GtkWidget* widget)
{
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GtkBorder border{};
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    return border.left + border.right;
}

void FindLabel(GtkWidget* widget, gpointer found)
{
    auto** label = static_cast<GtkWidget**>(found);
    if (*label)
        return;
    if (GTK_IS_LABEL(widget))
        *label = widget;
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindLabel, found);
}

void FindRadioButtons(GtkWidget* widget, gpointer found)
{
    if (GTK_IS_RADIO_BUTTON(widget))
        static_cast<std::vector<GtkWidget*>*>(found)->push_back(widget);
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindRadioButtons, found);
}

/// A button's text stays inside its border.
void CheckButton(wxButton* button, Problems& problems)
{
    GtkWidget* widget = button->GetHandle();
    GtkWidget* label = nullptr;
    gtk_container_forall(GTK_CONTAINER(widget), FindLabel, &label);
    if (!label)
        return;
    const int text = LogicalWidth(gtk_label_get_layout(GTK_LABEL(label)));
    if (text + BorderWidth(widget) > Width(widget))
        problems.push_back(Describe(button, button->GetLabel()) + ": text " +
                           std::to_string(text) + " px in " + std::to_string(Width(widget)));
}

/// A label shows its text on as many lines as it has, within its width.
void CheckLabel(GtkWidget* label, wxWindow* control, Problems& problems)
{
    const wxString text = wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(label)));
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
    const int lines = text.Freq('\n') + 1;
    const int width = LogicalWidth(layout);
    if (pango_layout_get_line_count(layout) > lines || width > Width(label))
        problems.push_back(Describe(control, text) + ": " +
                           std::to_string(pango_layout_get_line_count(layout)) + " line(s), " +
                           std::to_string(width) + " px in " + std::to_string(Width(label)));
}

/// A field shows its whole text, and the caret after it, without scrolling.
void CheckEntry(GtkEntry* entry, wxWindow* control, Problems& problems)
{
    GdkRectangle area{};
    gtk_entry_get_text_area(entry, &area);
    const int caret = gtk_editable_get_editable(GTK_EDITABLE(entry)) ? 1 : 0;
    const int text = LogicalWidth(gtk_entry_get_layout(entry));
    if (text + caret > area.width)
        problems.push_back(Describe(control, wxString::FromUTF8(gtk_entry_get_text(entry))) +
                           ": text " + std::to_string(text) + " px in " +
                           std::to_string(area.width));
}

/// Each item of a list, shown as its choice, fits its field.
void CheckComboBox(wxComboBox* list, bool everyItem, Problems& problems)
{
    GtkEntry* entry = GTK_ENTRY(gtk_bin_get_child(GTK_BIN(list->GetHandle())));
    if (!everyItem)
    {
        CheckEntry(entry, list, problems);
        return;
    }
    const int chosen = list->GetSelection();
    for (unsigned i = 0; i < list->GetCount(); ++i)
    {
        list->SetSelection(i); // no event: the program does not see it
        CheckEntry(entry, list, problems);
    }
    list->SetSelection(chosen);
}

/// Every item of a radio box has the room it asks for, inside the box.
void CheckRadioBox(wxRadioBox* box, Problems& problems)
{
    GtkWidget* frame = box->GetHandle();
    std::vector<GtkWidget*> buttons;
    gtk_container_forall(GTK_CONTAINER(frame), FindRadioButtons, &buttons);
    for (GtkWidget* button : buttons)
    {
        int minimum = 0;
        gtk_widget_get_preferred_width(button, &minimum, nullptr);
        int right = 0;
        int y = 0;
        gtk_widget_translate_coordinates(button, frame, Width(button), 0, &right, &y);
        const wxString text = wxString::FromUTF8(gtk_button_get_label(GTK_BUTTON(button)));
        if (Width(button) < minimum || right > Width(frame))
            problems.push_back(Describe(box, text) + ": item " + std::to_string(Width(button)) +
                               " px for " + std::to_string(minimum) + ", ends at " +
                               std::to_string(right) + " in " + std::to_string(Width(frame)));
    }
    GtkWidget* title = gtk_frame_get_label_widget(GTK_FRAME(frame));
    if (title && GTK_IS_LABEL(title))
        CheckLabel(title, box, problems);
}

/// What of a control can hide another: a label only where its text is drawn, its box
/// being transparent; any other control its whole rectangle.
wxRect Footprint(wxWindow* control)
{
    wxRect r = control->GetRect();
    if (auto* label = dynamic_cast<wxStaticText*>(control))
    {
        GtkLabel* gtkLabel = GTK_LABEL(label->GetHandle());
        const int text = LogicalWidth(gtk_label_get_layout(gtkLabel));
        r.x += static_cast<int>((r.width - text) * gtk_label_get_xalign(gtkLabel));
        r.width = text;
    }
    return r;
}

std::string Where(const wxRect& r)
{
    return " (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
           std::to_string(r.width) + " x " + std::to_string(r.height) + ")";
}

/// The controls below window (not the other windows), each whole, inside its parent
/// and clear of its siblings. skip: controls placed by other rules.
void CheckWindow(wxWindow* window, const std::set<wxWindow*>& skip, Problems& problems)
{
    std::vector<wxWindow*> controls;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->IsShown() && !skip.count(child) &&
            !dynamic_cast<wxToolBar*>(child) && !dynamic_cast<wxMenuBar*>(child))
            controls.push_back(child);
    const wxSize client = window->GetClientSize();
    for (wxWindow* control : controls)
    {
        const wxRect r = control->GetRect();
        if (r.x < 0 || r.y < 0 || r.GetRight() >= client.x || r.GetBottom() >= client.y)
            problems.push_back(Describe(control, control->GetLabel()) + " leaves its window");
        // A static box frames the controls drawn over it.
        for (wxWindow* other : controls)
            if (other < control && Footprint(control).Intersects(Footprint(other)) &&
                !dynamic_cast<wxStaticBox*>(control) && !dynamic_cast<wxStaticBox*>(other))
                problems.push_back(Describe(control, control->GetLabel()) +
                                   Where(Footprint(control)) + " overlaps " +
                                   Describe(other, other->GetLabel()) + Where(Footprint(other)));

        if (auto* button = dynamic_cast<wxButton*>(control))
            CheckButton(button, problems);
        else if (auto* label = dynamic_cast<wxStaticText*>(control))
            CheckLabel(label->GetHandle(), label, problems);
        else if (auto* list = dynamic_cast<wxComboBox*>(control))
            CheckComboBox(list, list->HasFlag(wxCB_READONLY), problems);
        else if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        {
            if (!field->IsMultiLine())
                CheckEntry(GTK_ENTRY(field->GetHandle()), field, problems);
        }
        else if (auto* box = dynamic_cast<wxRadioBox*>(control))
            CheckRadioBox(box, problems);
        else if (auto* frame = dynamic_cast<wxStaticBox*>(control))
        {
            GtkWidget* title = gtk_frame_get_label_widget(GTK_FRAME(frame->GetHandle()));
            if (title && GTK_IS_LABEL(title))
                CheckLabel(title, frame, problems);
        }
        else
            CheckWindow(control, skip, problems); // a panel: its own controls
    }
}

/// GTK has given every control the size the program asked for.
bool Allocated(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown() || !child->GetHandle())
            continue;
        if (gtk_widget_get_allocated_width(child->GetHandle()) != child->GetSize().x ||
            !Allocated(child))
            return false;
    }
    return true;
}

std::string Lines(const Problems& problems)
{
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    return all;
}

struct StartCase
{
    const char* name;
    const char* lang;
    int nextLanguage; // a member of MainIdentifiers, the language switched to next
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

const StartCase kStarts[] = {
    {"French", "fr_FR.UTF-8", 0},
    {"English", "en_GB.UTF-8", 1},
    {"Spanish", "es_ES.UTF-8", 2},
};

class WholeTextTest : public MainFrameTest, public ::testing::WithParamInterface<StartCase>
{
protected:
    /// Waits until the window is laid out, then checks it; reports what is cut.
    void ExpectWhole(wxWindow* window, const std::set<wxWindow*>& skip = {})
    {
        Problems problems;
        const bool settled = WaitFor("every text of the window to show whole", [&] {
            problems.clear();
            if (!Allocated(window))
                return false;
            CheckWindow(window, skip, problems);
            return problems.empty();
        });
        EXPECT_TRUE(settled) << window->GetLabel().utf8_string() << ":" << Lines(problems);
    }

    /// Shows a secondary window through its command, checks it, and hides it again.
    void ExpectWholeWindow(int command, wxFrame* window, const std::set<wxWindow*>& skip = {})
    {
        Command(command);
        Paint();
        ASSERT_TRUE(WaitFor("window->IsShownOnScreen()",
                            [window] { return window->IsShownOnScreen(); }));
        window->Refresh(true);
        window->Update();
        ExpectWhole(window, skip);
        window->Close();
        m_frame->Enable(true);
        ASSERT_TRUE(WaitFor("!window->IsShownOnScreen()",
                            [window] { return !window->IsShownOnScreen(); }));
    }

    /// Every window in the current language.
    void ExpectEveryWindowWhole()
    {
        ExpectWhole(m_frame);
        // What a user types for "Ajuste", and the largest energy the gauge shows.
        for (const wchar_t* typed : {L"612,5", L"20900"})
        {
            SCOPED_TRACE(wxString(typed).utf8_string());
            Inside(m_frame).EnergyField()->ChangeValue(typed);
            Inside(m_frame).EnergyField()->SetInsertionPointEnd();
            ExpectWhole(m_frame);
        }
        // The largest quantity a user types, as the quantity field writes it.
        Inside(m_frame).QuantityField()->ChangeValue("10000.0");
        Inside(m_frame).QuantityField()->SetInsertionPointEnd();
        ExpectWhole(m_frame);
        BilanRepas* balance = m_frame->MealBalanceWindow();
        // The value labels follow the printed layout.
        ExpectWholeWindow(MainIds().mealBalance, balance,
                          {balance->TotalsLabel(), balance->PercentagesLabel()});
        ExpectWholeWindow(MainIds().foodEditor, m_frame->FoodEditor());
        ExpectWholeWindow(MainIds().about, m_frame->AboutWindow());
    }
};
} // namespace

TEST_P(WholeTextTest, EveryControlShowsItsWholeTextAtTheDefaultSizes)
{
    Start(GetParam().lang);
    ExpectEveryWindowWhole();

    // The same windows after the menu switched to each of the other languages.
    const int languages[] = {MainIds().french, MainIds().english, MainIds().spanish};
    for (int step = 1; step <= 2; ++step)
    {
        const int command = languages[(GetParam().nextLanguage + step) % 3];
        SCOPED_TRACE("after the language menu's item " + std::to_string(command));
        Command(command);
        Paint();
        ExpectEveryWindowWhole();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeTextTest, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });
