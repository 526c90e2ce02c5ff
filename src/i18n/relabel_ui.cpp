// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/relabel_ui.h"

#include "i18n/translation_dictionary.h"

#include <wx/frame.h>
#include <wx/textentry.h>
#include <wx/tooltip.h>
#include <wx/window.h>

#include <vector>

// Walks the windows from parent to children, passing their texts through TranslateShown. The new
// language must be set before the call, because TranslateShown translates into the one current at
// that moment.
void RelabelWindowTree(wxWindow* window)
{
    const TranslationDictionary& dict = SharedDictionary();
    // A text entry is skipped here only: its tool tip and children are still relabelled below.
    if (auto* frame = dynamic_cast<wxFrame*>(window))
        frame->SetTitle(TranslateShown(dict, frame->GetTitle()));
    else if (dynamic_cast<wxTextEntry*>(window) == nullptr)
        window->SetLabel(TranslateShown(dict, window->GetLabel()));

    if (const wxToolTip* tip = window->GetToolTip())
        window->SetToolTip(TranslateShown(dict, tip->GetTip()));

    // A copy: relabelling must not depend on the list staying put while we walk it.
    const wxWindowList& list = window->GetChildren();
    const std::vector<wxWindow*> children(list.begin(), list.end());
    for (wxWindow* child : children)
        RelabelWindowTree(child);
}
