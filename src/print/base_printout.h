// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/page_area.h"

#include <wx/cmndata.h>
#include <wx/gdicmn.h>
#include <wx/prntbase.h>
#include <wx/string.h>

class wxDC;
class wxFont;

/// Common base of the program's printouts: the page font and scale, text placed on a
/// grid of character cells, and the area inside the page set-up's margins.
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
    /// The same on a grid of cells of the given size, in logical units.
    static void DrawTextAtCell(wxDC& dc, const wxString& text, int column, int row,
                               const wxSize& cell);

    /// The 10-point italic font of printed pages.
    static wxFont PageFont();
    /// The 10-point bold font of the title line every page starts with.
    static wxFont TitleFont();
    /// text in font at its own size, in pixels of the screen, measured as
    /// PageFontCell measures: the same for a preview at any zoom and for paper.
    static wxSize ReferenceExtent(const wxFont& font, const wxString& text);
    /// "Q" in the page font at its own size, in pixels of the screen: the same cell for
    /// a preview at any zoom and for paper at any resolution, so that both break pages
    /// alike.
    static wxSize PageFontCell();

    /// Draws the title line at (left, top) in the title font, and the page counter
    /// (PageCounterText) at its right end, right-aligned to left + width. A title too
    /// long for the room before the counter is drawn smaller (down to 5 points) rather
    /// than cut.
    static void DrawTitleLine(wxDC& dc, const wxString& title, const wxString& counter, int left,
                              int top, int width);

    /// The page set-up whose margins the printout keeps to: 15 mm on every side.
    wxPageSetupDialogData& PageSetup() { return m_pageSetup; }
    const wxPageSetupDialogData& PageSetup() const { return m_pageSetup; }

    /// Where the printout may print: inside the page set-up's margins and the
    /// printer's printable area. In logical units of the scale SetupPageDC gives the
    /// DC (a pixel of the screen), from the DC's origin (the printable area's corner).
    /// Computed from what the framework told the printout of its page, not from the
    /// DC: the preview lends a DC only while it draws. Empty until the framework told
    /// the printout its page size and resolutions.
    PageRect PrintArea() const;

private:
    wxPageSetupDialogData m_pageSetup;
};
