// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/food_chooser_rows.h"

#include "text/text_encoding.h"

#include <wx/arrstr.h>
#include <wx/combobox.h>

#include <gtk/gtk.h>

#include <cstring>
#include <string>
#include <vector>

void UseScrollingListPopup(wxComboBox* combo)
{
    static GtkCssProvider* provider = [] {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, "* { -GtkComboBox-appears-as-list: true; }", -1,
                                        nullptr);
        return css;
    }();
    GtkWidget* widget = static_cast<GtkWidget*>(combo->GetHandle());
    if (widget == nullptr)
        return;
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                   GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // An unrealised combo box reads the property only when its style is next
    // updated, which would come after the window's first fill: update it now.
    gtk_widget_reset_style(widget);
    g_signal_emit_by_name(widget, "style-updated");
    // The popup's list view makes its drawing window as tall as all its rows when it
    // is first realized: past about 1,500 names that exceeds the X limit of 32,767
    // pixels and the program dies of the X error at the first popup. Realized now,
    // while the list is short, it keeps a window the size of what it shows.
    AtkObject* popup = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(widget));
    GtkWidget* list = popup != nullptr && GTK_IS_ACCESSIBLE(popup)
                          ? gtk_accessible_get_widget(GTK_ACCESSIBLE(popup))
                          : nullptr;
    if (list != nullptr && GTK_IS_TREE_VIEW(list))
    {
        // Every row is one line of text. Taken as equally high, no row is measured;
        // otherwise the list measures every row in the background after each fill
        // (seconds of work with 100,000 names) and the window lays itself out again
        // each time the widest name so far grows.
        GtkTreeView* view = GTK_TREE_VIEW(list);
        for (guint i = 0; i < gtk_tree_view_get_n_columns(view); ++i)
            gtk_tree_view_column_set_sizing(gtk_tree_view_get_column(view, static_cast<gint>(i)),
                                            GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_set_fixed_height_mode(view, TRUE);
        gtk_widget_realize(list);
    }
}

namespace
{
// What the chooser's list model shows. While an edit is under way the rows are those
// of next up to done, then those of shown from kept on: each step of the edit moves
// done or kept by one and tells the views, which then see a model consistent with
// every signal they were sent.
struct RowsState
{
    std::vector<GType> types;
    int textColumn = 0;
    ChooserNames shown;
    const ChooserNames* next = nullptr;
    std::size_t done = 0;
    std::size_t kept = 0;

    std::size_t Count() const { return next ? done + (shown.Size() - kept) : shown.Size(); }
    const char* Row(std::size_t i) const
    {
        if (next == nullptr)
            return shown.At(i);
        return i < done ? next->At(i) : shown.At(i - done + kept);
    }
};
} // namespace

extern "C" {
struct SapidoraFoodRows
{
    GObject parent;
    RowsState* state;
};

struct SapidoraFoodRowsClass
{
    GObjectClass parent_class;
};

static void sapidora_food_rows_tree_model_init(GtkTreeModelIface* iface);

G_DEFINE_TYPE_WITH_CODE(SapidoraFoodRows, sapidora_food_rows, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, sapidora_food_rows_tree_model_init))
}

namespace
{
// The model's stamp: iterators are row numbers, valid until the rows change.
constexpr gint kRowsStamp = 0x5a9d;

RowsState& StateOf(GtkTreeModel* model)
{
    return *reinterpret_cast<SapidoraFoodRows*>(model)->state;
}

bool IsFoodRows(GtkTreeModel* model)
{
    return model != nullptr && G_TYPE_CHECK_INSTANCE_TYPE(model, sapidora_food_rows_get_type());
}

void SetRow(GtkTreeIter* iter, std::size_t row)
{
    iter->stamp = kRowsStamp;
    iter->user_data = GSIZE_TO_POINTER(row);
    iter->user_data2 = nullptr;
    iter->user_data3 = nullptr;
}

// The row iter points at, or the row count when it points nowhere valid.
std::size_t RowOf(GtkTreeModel* model, const GtkTreeIter* iter)
{
    const std::size_t count = StateOf(model).Count();
    if (iter == nullptr || iter->stamp != kRowsStamp)
        return count;
    const std::size_t row = GPOINTER_TO_SIZE(iter->user_data);
    return row < count ? row : count;
}

GtkTreeModelFlags GetFlags(GtkTreeModel*)
{
    return GTK_TREE_MODEL_LIST_ONLY;
}

gint GetNColumns(GtkTreeModel* model)
{
    return static_cast<gint>(StateOf(model).types.size());
}

GType GetColumnType(GtkTreeModel* model, gint column)
{
    const auto& types = StateOf(model).types;
    return column >= 0 && static_cast<std::size_t>(column) < types.size() ? types[column] : G_TYPE_INVALID;
}

gboolean GetIter(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path)
{
    if (gtk_tree_path_get_depth(path) != 1)
        return FALSE;
    const gint row = gtk_tree_path_get_indices(path)[0];
    if (row < 0 || static_cast<std::size_t>(row) >= StateOf(model).Count())
        return FALSE;
    SetRow(iter, static_cast<std::size_t>(row));
    return TRUE;
}

GtkTreePath* GetPath(GtkTreeModel* model, GtkTreeIter* iter)
{
    const std::size_t row = RowOf(model, iter);
    if (row >= StateOf(model).Count())
        return nullptr;
    return gtk_tree_path_new_from_indices(static_cast<gint>(row), -1);
}

void GetValue(GtkTreeModel* model, GtkTreeIter* iter, gint column, GValue* value)
{
    const RowsState& state = StateOf(model);
    g_value_init(value, GetColumnType(model, column));
    const std::size_t row = RowOf(model, iter);
    if (column == state.textColumn && row < state.Count())
        g_value_set_string(value, state.Row(row));
}

gboolean IterNext(GtkTreeModel* model, GtkTreeIter* iter)
{
    const std::size_t row = RowOf(model, iter);
    if (row + 1 >= StateOf(model).Count())
    {
        iter->stamp = 0;
        return FALSE;
    }
    SetRow(iter, row + 1);
    return TRUE;
}

gboolean IterPrevious(GtkTreeModel* model, GtkTreeIter* iter)
{
    const std::size_t row = RowOf(model, iter);
    if (row == 0 || row >= StateOf(model).Count())
    {
        iter->stamp = 0;
        return FALSE;
    }
    SetRow(iter, row - 1);
    return TRUE;
}

gboolean IterNthChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n)
{
    if (parent != nullptr || n < 0 || static_cast<std::size_t>(n) >= StateOf(model).Count())
        return FALSE;
    SetRow(iter, static_cast<std::size_t>(n));
    return TRUE;
}

gboolean IterChildren(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent)
{
    return IterNthChild(model, iter, parent, 0);
}

gboolean IterHasChild(GtkTreeModel*, GtkTreeIter*)
{
    return FALSE;
}

gint IterNChildren(GtkTreeModel* model, GtkTreeIter* iter)
{
    return iter == nullptr ? static_cast<gint>(StateOf(model).Count()) : 0;
}

gboolean IterParent(GtkTreeModel*, GtkTreeIter*, GtkTreeIter*)
{
    return FALSE;
}

void Finalize(GObject* object)
{
    delete reinterpret_cast<SapidoraFoodRows*>(object)->state;
    G_OBJECT_CLASS(sapidora_food_rows_parent_class)->finalize(object);
}
} // namespace

static void sapidora_food_rows_init(SapidoraFoodRows* rows)
{
    rows->state = new RowsState;
}

static void sapidora_food_rows_class_init(SapidoraFoodRowsClass* rowsClass)
{
    G_OBJECT_CLASS(rowsClass)->finalize = Finalize;
}

static void sapidora_food_rows_tree_model_init(GtkTreeModelIface* iface)
{
    iface->get_flags = GetFlags;
    iface->get_n_columns = GetNColumns;
    iface->get_column_type = GetColumnType;
    iface->get_iter = GetIter;
    iface->get_path = GetPath;
    iface->get_value = GetValue;
    iface->iter_next = IterNext;
    iface->iter_previous = IterPrevious;
    iface->iter_children = IterChildren;
    iface->iter_has_child = IterHasChild;
    iface->iter_n_children = IterNChildren;
    iface->iter_nth_child = IterNthChild;
    iface->iter_parent = IterParent;
}

namespace
{
// A new, empty list store with the columns of model.
GtkListStore* EmptyStoreLike(GtkTreeModel* model)
{
    std::vector<GType> types(static_cast<std::size_t>(gtk_tree_model_get_n_columns(model)));
    for (std::size_t i = 0; i < types.size(); ++i)
        types[i] = gtk_tree_model_get_column_type(model, static_cast<gint>(i));
    return gtk_list_store_newv(static_cast<gint>(types.size()), types.data());
}

// A new model of no rows with the columns of model (the combo box's own at first).
GtkTreeModel* EmptyRowsLike(GtkTreeModel* model, int textColumn)
{
    auto* rows = static_cast<SapidoraFoodRows*>(g_object_new(sapidora_food_rows_get_type(), nullptr));
    RowsState& state = *rows->state;
    state.types.resize(static_cast<std::size_t>(gtk_tree_model_get_n_columns(model)));
    for (std::size_t i = 0; i < state.types.size(); ++i)
        state.types[i] = gtk_tree_model_get_column_type(model, static_cast<gint>(i));
    state.textColumn = textColumn;
    return GTK_TREE_MODEL(rows);
}

// How many rows are worth telling the views about one by one to reach names.
std::size_t EditBudget(std::size_t names)
{
    return 16 + names / 64;
}

// Tells the views of the row at done, as the state now has it.
void Tell(GtkTreeModel* model, std::size_t row, const char* signal)
{
    GtkTreePath* path = gtk_tree_path_new_from_indices(static_cast<gint>(row), -1);
    if (std::strcmp(signal, "row-deleted") == 0)
        gtk_tree_model_row_deleted(model, path);
    else
    {
        GtkTreeIter iter;
        SetRow(&iter, row);
        if (std::strcmp(signal, "row-inserted") == 0)
            gtk_tree_model_row_inserted(model, path, &iter);
        else
            gtk_tree_model_row_changed(model, path, &iter);
    }
    gtk_tree_path_free(path);
}

// Brings the rows to names with single-row insertions, removals and changes, as after
// a reading that added one food or an editor session that changed a few. Gives up
// (false, rows partly edited but consistent) once more rows differ than the budget.
bool EditRows(GtkTreeModel* model, ChooserNames& names)
{
    RowsState& state = StateOf(model);
    const std::size_t budget = EditBudget(names.Size());
    std::size_t edits = 0;
    state.next = &names;
    state.done = 0;
    state.kept = 0;
    const ChooserNames& old = state.shown;
    bool whole = true;
    while (state.done < names.Size() || state.kept < old.Size())
    {
        const std::size_t i = state.done;
        const std::size_t k = state.kept;
        if (i < names.Size() && k < old.Size() && names.View(i) == old.View(k))
        {
            ++state.done;
            ++state.kept;
            continue;
        }
        if (++edits > budget)
        {
            whole = false;
            break;
        }
        const bool insert = k >= old.Size() ||
                            (i < names.Size() && i + 1 < names.Size() && old.View(k) == names.View(i + 1));
        const bool remove = !insert && (i >= names.Size() ||
                                        (k + 1 < old.Size() && old.View(k + 1) == names.View(i)));
        if (insert)
        {
            ++state.done; // a name added before the row
            Tell(model, i, "row-inserted");
        }
        else if (remove)
        {
            ++state.kept; // a row whose name is gone
            Tell(model, i, "row-deleted");
        }
        else
        {
            ++state.done;
            ++state.kept;
            Tell(model, i, "row-changed");
        }
    }
    state.next = nullptr;
    if (whole)
        state.shown = std::move(names);
    else
    {
        // Keep what the views were told: the rows as they stand mid-edit.
        ChooserNames partial;
        const std::size_t count = state.done + (old.Size() - state.kept);
        partial.Reserve(count, 0);
        for (std::size_t r = 0; r < state.done; ++r)
            partial.Add(names.View(r));
        for (std::size_t r = state.kept; r < old.Size(); ++r)
            partial.Add(old.View(r));
        state.shown = std::move(partial);
    }
    return whole;
}
} // namespace

void ChooserNames::Reserve(std::size_t names, std::size_t bytes)
{
    m_starts.reserve(names);
    m_text.reserve(bytes + names);
}

void ChooserNames::Add(std::string_view utf8)
{
    m_starts.push_back(static_cast<std::uint32_t>(m_text.size()));
    m_text.append(utf8);
    m_text.push_back('\0');
}

std::string_view ChooserNames::View(std::size_t i) const
{
    const std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_text.size();
    return std::string_view(m_text.data() + m_starts[i], end - m_starts[i] - 1);
}

int FindSortedRow(wxComboBox* combo, const wxString& name)
{
    GtkComboBox* box = GTK_COMBO_BOX(combo->GetHandle());
    GtkTreeModel* model = box ? gtk_combo_box_get_model(box) : nullptr;
    if (IsFoodRows(model))
    {
        const ChooserNames& rows = StateOf(model).shown;
        const std::string utf8 = Utf8Of(name);
        std::size_t low = 0;
        std::size_t high = rows.Size();
        while (low < high)
        {
            const std::size_t middle = low + (high - low) / 2;
            const int order = rows.View(middle).compare(utf8);
            if (order == 0)
                return static_cast<int>(middle);
            if (order < 0)
                low = middle + 1;
            else
                high = middle;
        }
        for (std::size_t i = 0; i < rows.Size(); ++i)
            if (rows.View(i) == utf8)
                return static_cast<int>(i);
        return wxNOT_FOUND;
    }
    return combo->FindString(name, true /*case-sensitive*/);
}

unsigned ChooserRowCount(wxComboBox* combo)
{
    GtkComboBox* box = GTK_COMBO_BOX(combo->GetHandle());
    GtkTreeModel* model = box ? gtk_combo_box_get_model(box) : nullptr;
    return model ? static_cast<unsigned>(gtk_tree_model_iter_n_children(model, nullptr)) : 0;
}

void FillComboBox(wxComboBox* combo, ChooserNames names)
{
    GtkComboBox* box = GTK_COMBO_BOX(combo->GetHandle());
    GtkTreeModel* model = box ? gtk_combo_box_get_model(box) : nullptr;
    if (model == nullptr)
        return;
    const int column = gtk_combo_box_get_entry_text_column(box);
    if (names.Empty())
    {
        // No rows: the toolkit's own empty list, which its Clear(), called again as the
        // combo box is destroyed, knows how to handle.
        GtkListStore* empty = EmptyStoreLike(model);
        gtk_combo_box_set_model(box, GTK_TREE_MODEL(empty));
        g_object_unref(empty);
        combo->Clear();
        return;
    }
    if (IsFoodRows(model))
    {
        // Row counts further apart than the budget cannot be edited in place: the first
        // reading replaces one placeholder row by the whole catalogue.
        const std::size_t rows = StateOf(model).shown.Size();
        const std::size_t apart = rows > names.Size() ? rows - names.Size() : names.Size() - rows;
        if (apart <= EditBudget(names.Size()) && EditRows(model, names))
        {
            // What Clear() would have left: no selection, no text.
            combo->SetSelection(wxNOT_FOUND);
            combo->ChangeValue(wxEmptyString);
            return;
        }
    }
    else
        combo->Clear(); // the toolkit's own rows, if any, and its bookkeeping of them
    // The toolkit forgets its selection and the entry's text with the old model.
    GtkTreeModel* filled = EmptyRowsLike(model, column);
    StateOf(filled).shown = std::move(names);
    gtk_combo_box_set_model(box, filled);
    g_object_unref(filled);
    combo->SetSelection(wxNOT_FOUND);
    combo->ChangeValue(wxEmptyString);
}
