// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/prntbase.h>
#include <wx/string.h>

class wxDC;

/// Common base of the program's printouts: the page font and scale, and text placed
/// on a grid of character cells.
class BasePrintout : public wxPrintout
{
public:
    explicit BasePrintout(const wxString& title = wxString());

    void OnPreparePrinting() override;

    /// Selects the 10-point italic page font and scales the DC from screen to printer
    /// resolution (and, in a preview, down to the preview bitmap). Does nothing
    /// without a DC.
    void SetupPageDC();

    /// Draws text with its top-left corner at the cell (column, row); a cell is the
    /// extent of "Q" in the DC's current font.
    static void DrawTextAtCell(wxDC& dc, const wxString& text, int column, int row);
};
