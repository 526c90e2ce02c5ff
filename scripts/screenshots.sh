#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures of every window (main window with a meal, meal
# balance, About, food editor, print preview) under a private Xvfb, into
# docs/screenshots/ or the folder given. Builds first when the tour is missing.
# The test run calls it too (into the build tree), so it keeps working.
# The tour also prints, through the print dialog's "Print to File", the diagram and
# the balance of its five-food meal and a listing of several pages into
# $build/print-check/ (with pictures of their previews), and
# tests/screenshots/check_printout.sh checks those PDFs. Their first pages go beside
# the README's pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-docs/screenshots}
checks=$build/print-check
tour=$build/tests/screenshot_tour
[ -x "$tour" ] || scripts/build.sh
mkdir -p "$out" "$checks"
# The tour prints in English; its pages carry the date of the day they are printed.
LANG=en_US.UTF-8 tests/run-under-xvfb.sh "$tour" "$out" "$checks" | tee "$checks/tour.log"
today=$(LC_ALL=C date '+%-d %B %Y')
status=0
previewed=$(sed -n 's/^preview: \([0-9]*\) pages.*/\1/p' "$checks/tour.log")
shown=$(sed -n 's/^preview: .*showing page \([0-9]*\)$/\1/p' "$checks/tour.log")
if [ -z "$previewed" ] || [ "$shown" != "$previewed" ]; then
  echo "the preview's last-page button showed page ${shown:-?} of ${previewed:-?}" >&2
  status=1
fi
check=tests/screenshots/check_printout.sh
$check listing "$checks/listing.pdf" "$previewed" "$today" || status=1
$check balance "$checks/balance.pdf" "$today" || status=1
# The five foods of the tour's meal.
$check triangle "$checks/triangle.pdf" "$today" \
  Poulet "Riz cuit" "Haricots verts" "Huile d'olive" Pomme || status=1
for printout in triangle balance; do
  if [ -s "$checks/$printout.pdf" ]; then
    pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$checks/$printout.pdf" "$out/$printout-printout"
  fi
done
for picture in listing-window listing-preview-50 listing-preview-70 listing-preview-100 \
               listing-preview-last print-dialog triangle-preview balance-preview; do
  if ! file -b "$checks/$picture.png" 2>/dev/null | grep -q '^PNG image data'; then
    echo "missing picture: $checks/$picture.png" >&2
    status=1
  fi
done
for picture in main-window meal-balance about food-editor print-preview triangle-printout \
               balance-printout; do
  if ! file -b "$out/$picture.png" 2>/dev/null | grep -q '^PNG image data'; then
    echo "missing picture: $out/$picture.png" >&2
    status=1
  fi
done
exit $status
