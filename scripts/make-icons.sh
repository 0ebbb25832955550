#!/bin/sh
# Renders the emblem packaging/icons/glyphwright.svg as the PNG sizes the desktop looks for
# (committed, so the build needs no SVG renderer) and as the window's own icon.
#   scripts/make-icons.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
icons="$root/packaging/icons"
for size in 16 22 24 32 48 64 128 256; do
    # Drawn at the size itself (96 dpi is one unit of the 64-unit emblem per pixel at 64).
    convert -background none -density $((96 * size / 64)) "$icons/glyphwright.svg" \
        -resize "${size}x${size}" -strip -depth 8 "PNG32:$icons/glyphwright-$size.png"
done
cp "$icons/glyphwright-64.png" "$root/ui/icons/glyphwright.png"
