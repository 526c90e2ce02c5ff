#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the application icon's PNG sizes from its SVG after the drawing changed
# (needs rsvg-convert from librsvg2-bin, and ImageMagick for the 16-pixel one). The
# PNGs are kept in the tree, so building and installing need neither tool.
set -euo pipefail
cd "$(dirname "$0")/../data/icons/hicolor"
id=org.sapidora.Sapidora
for size in 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "scalable/apps/$id.svg" -o "${size}x${size}/apps/$id.png"
done
# At 16 pixels the hand-drawn picture the program shows in its title bar reads best.
mkdir -p 16x16/apps
convert ../../../src/pictures/app_icon.xpm -strip "16x16/apps/$id.png"
