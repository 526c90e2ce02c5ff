// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/base_printout.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <cmath>

BasePrintout::BasePrintout(const wxString& title)
    : wxPrintout(title)
{
}

void BasePrintout::OnPreparePrinting()
{
    SetupPageDC();
}

void BasePrintout::SetupPageDC()
{
    wxDC* dc = GetDC();
    if (!dc)
        return;

    dc->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL,
                       false /*underlined*/, wxEmptyString, wxFONTENCODING_DEFAULT));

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
    dc.DrawText(text, column * w, row * h);
}
