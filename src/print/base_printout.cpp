// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/base_printout.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <cmath>

namespace
{
constexpr double kMillimetresPerInch = 25.4;
// The title line shrinks no further: below this its letters are hard to read.
constexpr int kSmallestTitlePoints = 5;
} // namespace

BasePrintout::BasePrintout(const wxString& title)
    : wxPrintout(title)
{
    const int margin = static_cast<int>(kDefaultPageMargin);
    m_pageSetup.SetMarginTopLeft(wxPoint(margin, margin));
    m_pageSetup.SetMarginBottomRight(wxPoint(margin, margin));
}

void BasePrintout::OnPreparePrinting()
{
    SetupPageDC();
}

wxFont BasePrintout::PageFont()
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL,
                  false /*underlined*/, wxEmptyString, wxFONTENCODING_DEFAULT);
}

wxFont BasePrintout::TitleFont()
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                  false /*underlined*/, wxEmptyString, wxFONTENCODING_DEFAULT);
}

wxSize BasePrintout::ReferenceExtent(const wxFont& font, const wxString& text)
{
    wxBitmap bitmap(1, 1, 24);
    wxMemoryDC dc(bitmap);
    // At its own size the screen rounds the font's letters to whole pixels ("Q" is 10
    // wide, 10.5 at any other size); magnified, the extent (in logical units, rounded
    // up) is what a preview or a printer really draws.
    dc.SetUserScale(10.0, 10.0);
    dc.SetFont(font);
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(text, &w, &h);
    return wxSize(w, h);
}

wxSize BasePrintout::PageFontCell()
{
    return ReferenceExtent(PageFont(), "Q");
}

void BasePrintout::DrawTitleLine(wxDC& dc, const wxString& title, const wxString& counter,
                                 int left, int top, int width)
{
    wxFont font = TitleFont();
    dc.SetFont(font);
    const wxSize counterExtent = dc.GetTextExtent(counter);
    const int right = left + width;
    dc.DrawText(counter, right - counterExtent.GetWidth(), top);
    // A blank's width or two between the title and the counter.
    const int room = width - counterExtent.GetWidth() - 2 * dc.GetTextExtent(" ").GetWidth();
    // A long meal or food file name: smaller letters rather than a cut title.
    for (int points = font.GetPointSize() - 1;
         points >= kSmallestTitlePoints && dc.GetTextExtent(title).GetWidth() > room; --points)
    {
        font.SetPointSize(points);
        dc.SetFont(font);
    }
    dc.DrawText(title, left, top);
}

void BasePrintout::SetupPageDC()
{
    wxDC* dc = GetDC();
    if (!dc)
        return;

    dc->SetFont(PageFont());

    int ppiPrinterX = 0;
    int ppiPrinterY = 0;
    GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
    int ppiScreenX = 0;
    int ppiScreenY = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    const int dcWidth = dc->GetSize().GetWidth();

    // Only the horizontal values count: the same factor serves both axes.
    const float scale = (static_cast<float>(ppiPrinterX) / static_cast<float>(ppiScreenX)) *
                        (static_cast<float>(dcWidth) / static_cast<float>(pageWidth));
    // A printout not yet told its resolutions or page size keeps the DC's scale
    // rather than an infinite or zero one.
    if (std::isfinite(scale) && scale > 0.0f)
        dc->SetUserScale(scale, scale);
}

void BasePrintout::DrawTextAtCell(wxDC& dc, const wxString& text, int column, int row)
{
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent("Q", &w, &h);
    DrawTextAtCell(dc, text, column, row, wxSize(w, h));
}

void BasePrintout::DrawTextAtCell(wxDC& dc, const wxString& text, int column, int row,
                                  const wxSize& cell)
{
    dc.DrawText(text, column * cell.x, row * cell.y);
}

PageRect BasePrintout::PrintArea() const
{
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    int pageWidthMM = 0;
    int pageHeightMM = 0;
    GetPageSizeMM(&pageWidthMM, &pageHeightMM);
    int ppiScreenX = 0;
    int ppiScreenY = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    if (pageWidth <= 0 || pageHeight <= 0 || pageWidthMM <= 0 || pageHeightMM <= 0 ||
        ppiScreenX <= 0)
        return PageRect();

    // The page (the printable area) in pixels and in millimetres gives the printer's
    // millimetre, as the framework's own margin arithmetic takes it: a preview and the
    // printer then agree to the pixel on the same paper, whatever their resolutions.
    const double mmPerPixelX = static_cast<double>(pageWidthMM) / pageWidth;
    const double mmPerPixelY = static_cast<double>(pageHeightMM) / pageHeight;
    wxRect paper = GetPaperRectPixels();
    if (paper.IsEmpty())
        paper = wxRect(0, 0, pageWidth, pageHeight);
    PageMargins printer;
    printer.left = -paper.x * mmPerPixelX;
    printer.top = -paper.y * mmPerPixelY;
    printer.right = (paper.x + paper.width - pageWidth) * mmPerPixelX;
    printer.bottom = (paper.y + paper.height - pageHeight) * mmPerPixelY;
    PageMargins setUp;
    setUp.left = m_pageSetup.GetMarginTopLeft().x;
    setUp.top = m_pageSetup.GetMarginTopLeft().y;
    setUp.right = m_pageSetup.GetMarginBottomRight().x;
    setUp.bottom = m_pageSetup.GetMarginBottomRight().y;
    const PageRect onPaper = PrintAreaOnPaper(paper.width * mmPerPixelX,
                                              paper.height * mmPerPixelY, setUp, printer);

    // A logical unit is a pixel of the screen: the page font keeps its size on paper.
    const double unitsPerMM = ppiScreenX / kMillimetresPerInch;
    PageRect area;
    area.x = (onPaper.x - printer.left) * unitsPerMM;
    area.y = (onPaper.y - printer.top) * unitsPerMM;
    area.width = onPaper.width * unitsPerMM;
    area.height = onPaper.height * unitsPerMM;
    return area;
}
