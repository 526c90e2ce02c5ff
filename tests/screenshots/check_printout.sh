#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a printout printed to a PDF file, as pdftotext reads it back:
# - it is text and lines, not a picture (no image in it);
# - every word lies inside the 15 mm margins;
# - each page starts, at the margins' top-left corner, with the title line: it holds
#   the date and ends with "Page n / m".
# Then, by the kind of printout:
# - listing: as many pages as the preview showed (several), the first one written
#   down to the bottom margin;
# - balance: the totals and the shares stand under the columns of the foods' values;
# - triangle: the legend names each food of the meal.
# Usage: check_printout.sh listing PDF PREVIEW_PAGES DATE
#        check_printout.sh balance PDF DATE
#        check_printout.sh triangle PDF DATE FOOD...
set -euo pipefail
kind=$1
pdf=$2
shift 2
expected=
if [ "$kind" = listing ]; then
  expected=$1
  shift
fi
date=$1
shift
[ -s "$pdf" ] || { echo "no printout: $pdf" >&2; exit 1; }
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
status=0
fail() { echo "$pdf: $*" >&2; status=1; }

# pdfimages lists two heading lines, then one line an image.
images=$(pdfimages -list "$pdf" | tail -n +3 | wc -l)
[ "$images" -eq 0 ] || fail "$images picture(s) in it: a page became an image"

if [ "$kind" = listing ]; then
  if [ -n "$expected" ] && [ "$pages" != "$expected" ]; then
    fail "$pages pages printed, the preview showed $expected"
  fi
  [ "$pages" -ge 2 ] || fail "$pages page, the listing should take several"
fi

# pdftotext gives every word's box in points from the page's top-left corner. Words
# of one line share their top; a page's lines are gathered by it.
pdftotext -bbox "$pdf" - | awk -v file="$pdf" -v kind="$kind" -v pages="$pages" \
    -v date="$date" -v margin=42.52 -v slack=0.5 '
  function fail(what) {
    printf "%s: page %d: %s\n", file, page, what > "/dev/stderr"
    bad = 1
  }
  function value(name,   s) { s = $0; sub(".*" name "=\"", "", s); sub("\".*", "", s); return s + 0 }
  # The words of the line whose top is key, left to right, into sorted[1..n].
  function lineWords(key,   i, j, n, t) {
    n = 0
    for (i = 1; i <= words; i++)
      if (top[i] == key) sorted[++n] = i
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && x0[sorted[j - 1]] > x0[sorted[j]]; j--) {
        t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
      }
    return n
  }
  function lineText(key,   i, n, s) {
    n = lineWords(key)
    s = ""
    for (i = 1; i <= n; i++) s = s (i > 1 ? " " : "") text[sorted[i]]
    return s
  }
  # Each total (or share) stands where the column name over it starts; a number with
  # a blank before it starts a blank further right.
  function underColumns(key, firstNumber, what,   n, i, name) {
    n = lineWords(key)
    for (i = 0; i < 4; i++) column[i] = x0[sorted[firstNumber + i]]
    lineWords(headerKey)
    for (i = 0; i < 4; i++) {
      name = x0[sorted[2 + i]]
      if (column[i] < name - 1 || column[i] > name + 4)
        fail(sprintf("%s %d at %.1f pt, its column name at %.1f pt", what, i + 1, column[i], name))
    }
  }
  function finish(   i, key, first, n, title, want, lowest, pitch, gap, lines, totals, shares) {
    if (page == 0) return
    if (words == 0) { fail("no text"); return }
    first = ""
    for (i = 1; i <= words; i++) {
      key = top[i]
      if (first == "" || key + 0 < first + 0) first = key
      if (!(key in seen)) { seen[key] = 1; keys[++lines] = key }
    }
    n = lineWords(first)
    if (x0[sorted[1]] > margin + 3 || first + 0 > margin + 3)
      fail(sprintf("first line at %.1f, %s pt, not at the margins", x0[sorted[1]], first))
    title = lineText(first)
    want = sprintf("Page %d / %d", page, pages)
    if (substr(title, length(title) - length(want) + 1) != want)
      fail("title line \"" title "\" does not end with \"" want "\"")
    if (index(title, date) == 0)
      fail("title line \"" title "\" does not hold the date \"" date "\"")
    # The line under the title, after a blank one: the column names.
    headerKey = ""
    for (i = 1; i <= lines; i++)
      if (keys[i] + 0 > first + 0 && (headerKey == "" || keys[i] + 0 < headerKey + 0)) headerKey = keys[i]
    if (kind == "listing" && page == 1 && headerKey != "") {
      lowest = 0
      for (i = 1; i <= words; i++) if (y1[i] > lowest) lowest = y1[i]
      pitch = (headerKey - first) / 2
      gap = height - margin - lowest
      if (gap > 8 * pitch)
        fail(sprintf("last line %.1f pt above the bottom margin (%.1f lines)", gap, gap / pitch))
    }
    if (kind == "balance" && page == pages) {
      totals = ""; shares = ""
      for (i = 1; i <= lines; i++) {
        n = lineWords(keys[i])
        if (n == 6 && text[sorted[6]] == "gr") totals = keys[i]
        if (n == 5 && (text[sorted[5]] == "kJ" || text[sorted[5]] == "kcal")) shares = keys[i]
      }
      if (totals == "") fail("no line of totals")
      else underColumns(totals, 2, "total")
      if (shares == "") fail("no line of shares")
      else underColumns(shares, 1, "share")
    }
  }
  /<page / { finish(); page++; width = value("width"); height = value("height")
             words = 0; delete seen; delete keys; crossing = 0 }
  /<word / {
    words++
    x0[words] = value("xMin"); y0 = value("yMin"); x1 = value("xMax"); y1[words] = value("yMax")
    top[words] = sprintf("%.0f", y0)
    t = $0; sub(/<\/word>.*/, "", t); sub(/.*>/, "", t); gsub(/&apos;/, "\047", t)
    gsub(/&amp;/, "\\&", t); text[words] = t
    if ((x0[words] < margin - slack || y0 < margin - slack || x1 > width - margin + slack ||
         y1[words] > height - margin + slack) && ++crossing <= 3)
      fail(sprintf("\"%s\" at %.1f,%.1f-%.1f,%.1f pt crosses the margins", t, x0[words], y0, x1, y1[words]))
  }
  END { finish(); if (page == 0) { print "no pages" > "/dev/stderr"; exit 1 } exit bad }
' || status=1

if [ "$kind" = triangle ]; then
  legend=$(pdftotext -layout "$pdf" -)
  for food in "$@"; do
    grep -qF -- "$food" <<<"$legend" || fail "the legend does not name $food"
  done
fi
[ $status -eq 0 ] && echo "$pdf: $pages page(s) of text inside the margins, titled and dated"
exit $status
