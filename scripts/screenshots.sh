#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures of every window (main window with a meal, meal
# balance, About, food editor, print preview) under a private Xvfb, into
# docs/screenshots/ or the folder given. Builds first when the tour is missing.
# The test run calls it too (into the build tree), so it keeps working.
# The tour also prints a listing of several pages through the print dialog's
# "Print to File" into $build/print-check/ (with pictures of its preview at 50, 70
# and 100 %), and tests/screenshots/check_printout.sh checks that PDF.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-docs/screenshots}
checks=$build/print-check
tour=$build/tests/screenshot_tour
[ -x "$tour" ] || scripts/build.sh
mkdir -p "$out" "$checks"
LANG=en_US.UTF-8 tests/run-under-xvfb.sh "$tour" "$out" "$checks" | tee "$checks/tour.log"
status=0
previewed=$(sed -n 's/^preview: \([0-9]*\) pages.*/\1/p' "$checks/tour.log")
shown=$(sed -n 's/^preview: .*showing page \([0-9]*\)$/\1/p' "$checks/tour.log")
if [ -z "$previewed" ] || [ "$shown" != "$previewed" ]; then
  echo "the preview's last-page button showed page ${shown:-?} of ${previewed:-?}" >&2
  status=1
fi
tests/screenshots/check_printout.sh "$checks/listing.pdf" "$previewed" || status=1
for picture in listing-window listing-preview-50 listing-preview-70 listing-preview-100 \
               listing-preview-last print-dialog; do
  if ! file -b "$checks/$picture.png" 2>/dev/null | grep -q '^PNG image data'; then
    echo "missing picture: $checks/$picture.png" >&2
    status=1
  fi
done
for picture in main-window meal-balance about food-editor print-preview; do
  if ! file -b "$out/$picture.png" 2>/dev/null | grep -q '^PNG image data'; then
    echo "missing picture: $out/$picture.png" >&2
    status=1
  fi
done
exit $status
