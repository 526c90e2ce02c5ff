#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures of every window (main window with a meal, meal
# balance, About, food editor, print preview) under a private Xvfb, into
# docs/screenshots/ or the folder given. Builds first when the tour is missing.
# The test run calls it too (into the build tree), so it keeps working.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-docs/screenshots}
tour=$build/tests/screenshot_tour
[ -x "$tour" ] || scripts/build.sh
mkdir -p "$out"
LANG=en_US.UTF-8 tests/run-under-xvfb.sh "$tour" "$out"
status=0
for picture in main-window meal-balance about food-editor print-preview; do
  if ! file -b "$out/$picture.png" 2>/dev/null | grep -q '^PNG image data'; then
    echo "missing picture: $out/$picture.png" >&2
    status=1
  fi
done
exit $status
