// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_box.h"

#include "i18n/translation_dictionary.h"

#include <wx/msgdlg.h>

// Both functions build a modal wxMessageDialog on the stack, translate only the button labels
// through T, and block in ShowModal until the user answers.
void ShowMessage(wxWindow* parent, const wxString& text, const wxString& details, MessageKind kind)
{
    const long icon = kind == MessageKind::Failure ? wxICON_ERROR : wxICON_INFORMATION;
    wxMessageDialog box(parent, text, "Message", wxOK | wxCENTRE | icon);
    if (!details.empty())
        box.SetExtendedMessage(details);
    // The toolkit's own label would follow LANG, not the language menu.
    box.SetOKLabel(T("OK"));
    box.ShowModal();
}

int AskUser(wxWindow* parent, const wxString& question, const wxString& details,
            const wxString& yesFrench, const wxString& noFrench, const wxString& cancelFrench)
{
    // This one flag picks the button style, the label setter and the fallback answer, which have
    // to agree.
    const bool cancel = !cancelFrench.empty();
    wxMessageDialog box(parent, question, "Message",
                        wxYES_NO | (cancel ? wxCANCEL : 0) | wxICON_QUESTION | wxCENTRE);
    if (!details.empty())
        box.SetExtendedMessage(details);
    if (cancel)
        box.SetYesNoCancelLabels(T(yesFrench), T(noFrench), T(cancelFrench));
    else
        box.SetYesNoLabels(T(yesFrench), T(noFrench));
    const int answer = box.ShowModal();
    if (answer == wxID_YES || answer == wxID_NO)
        return answer;
    // Any other result becomes an answer the caller offered: without a cancel text, wxID_CANCEL
    // from ShowModal comes back as wxID_NO.
    return cancel ? wxID_CANCEL : wxID_NO;
}
