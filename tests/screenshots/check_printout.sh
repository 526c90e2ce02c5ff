#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the meal balance listing printed to a PDF file: every word inside the 15 mm
# margins, each page's first line ("PAGE n") at their top-left corner, the first
# page (a full one) written down to the bottom margin, and as many pages as the
# preview showed.
# Usage: check_printout.sh LISTING.pdf [PREVIEW_PAGES]
set -euo pipefail
pdf=$1
expected=${2:-}
[ -s "$pdf" ] || { echo "no printout: $pdf" >&2; exit 1; }
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
status=0
if [ -n "$expected" ] && [ "$pages" != "$expected" ]; then
  echo "$pdf: $pages pages printed, the preview showed $expected" >&2
  status=1
fi
if [ "$pages" -lt 2 ]; then
  echo "$pdf: $pages page, the listing should take several" >&2
  status=1
fi
# pdftotext gives every word's box in points from the page's top-left corner.
pdftotext -bbox "$pdf" - | awk -v file="$pdf" -v margin=42.52 -v slack=0.5 '
  function fail(what) {
    printf "%s: page %d: %s\n", file, page, what > "/dev/stderr"
    bad = 1
  }
  function value(name,   s) { s = $0; sub(".*" name "=\"", "", s); sub("\".*", "", s); return s + 0 }
  function finish() {
    if (page == 0) return
    if (first != "PAGE") fail("first word \"" first "\", not PAGE")
    if (firstX > margin + 3 || firstY > margin + 3)
      fail(sprintf("first line at %.1f, %.1f pt, not at the margins", firstX, firstY))
    # Rows 0 (PAGE) and 2 (the column names) give the line pitch.
    if (page == 1 && headerY > firstY) {
      pitch = (headerY - firstY) / 2
      gap = height - margin - lowest
      if (gap > 8 * pitch)
        fail(sprintf("last line %.1f pt above the bottom margin (%.1f lines)", gap, gap / pitch))
    }
  }
  /<page / { finish(); page++; width = value("width"); height = value("height")
             words = 0; lowest = 0; headerY = 0; crossing = 0 }
  /<word / {
    x0 = value("xMin"); y0 = value("yMin"); x1 = value("xMax"); y1 = value("yMax")
    text = $0; sub(/<\/word>.*/, "", text); sub(/.*>/, "", text)
    if (++words == 1) { first = text; firstX = x0; firstY = y0 }
    if (words == 3) headerY = y0
    if (y1 > lowest) lowest = y1
    if ((x0 < margin - slack || y0 < margin - slack || x1 > width - margin + slack ||
         y1 > height - margin + slack) && ++crossing <= 3)
      fail(sprintf("\"%s\" at %.1f,%.1f-%.1f,%.1f pt crosses the margins", text, x0, y0, x1, y1))
  }
  END { finish(); if (page == 0) { print "no pages" > "/dev/stderr"; exit 1 } exit bad }
' || status=1
[ $status -eq 0 ] && echo "$pdf: $pages pages inside the margins"
exit $status
