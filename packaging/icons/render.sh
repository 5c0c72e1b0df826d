#!/usr/bin/env bash
# Renders the PNG sizes of the hicolor theme from the SVG icon (rsvg-convert,
# Debian package librsvg2-bin). Run after changing the SVG; the PNGs are kept
# in the repository so that building needs no renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" ru.volmar.orvcfg.svg -o "ru.volmar.orvcfg-$size.png"
done
