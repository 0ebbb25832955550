#!/bin/sh
# Draws the 16 x 16 toolbar icons of the main window with ImageMagick. The PNGs are committed;
# run this again only to change an icon.
set -e
cd "$(dirname "$0")"
F=/usr/share/fonts/truetype/dejavu
canvas() { convert -size 16x16 xc:none "$@"; }

# New: a blank page with a folded corner.
canvas -fill white -stroke '#404040' -draw 'polygon 3,1 10,1 13,4 13,14 3,14' \
    -fill '#d0d0d0' -draw 'polygon 10,1 10,4 13,4' New.png
# Open: an open yellow folder.
canvas -fill '#e8c050' -stroke '#806010' -draw 'polygon 1,3 6,3 7,5 13,5 13,13 1,13' \
    -fill '#f8e088' -draw 'polygon 3,8 15,8 13,13 1,13' Open.png
# Save: a floppy disk.
canvas -fill '#3060b0' -stroke '#102050' -draw 'rectangle 1,1 14,14' \
    -fill white -stroke none -draw 'rectangle 4,2 11,7' \
    -fill '#c0c0c0' -draw 'rectangle 5,10 10,14' -fill '#102050' -draw 'rectangle 8,11 9,13' \
    Save.png
# Bold, Italic, Underline: the letters.
canvas -font "$F/DejaVuSans-Bold.ttf" -pointsize 13 -fill black -gravity center \
    -annotate +0+0 'B' Bold.png
canvas -font "$F/DejaVuSerif-Italic.ttf" -pointsize 14 -fill black -gravity center \
    -annotate +0+0 'I' Italic.png
canvas -font "$F/DejaVuSans.ttf" -pointsize 12 -fill black -gravity center \
    -annotate +0-1 'U' -stroke black -draw 'line 3,14 12,14' Underline.png
# Font: a large and a small A.
canvas -font "$F/DejaVuSerif-Bold.ttf" -pointsize 13 -fill '#000080' \
    -draw "text 0,13 'A'" -pointsize 9 -fill '#800000' -draw "text 9,14 'a'" Font.png
# Properties: a sheet with a list of settings.
canvas -fill '#f0f0f0' -stroke '#404040' -draw 'rectangle 2,1 13,14' -stroke none \
    -fill '#3060b0' -draw 'rectangle 4,4 5,5' -draw 'rectangle 4,7 5,8' -draw 'rectangle 4,10 5,11' \
    -fill '#404040' -draw 'rectangle 7,4 11,4' -draw 'rectangle 7,7 11,7' \
    -draw 'rectangle 7,10 11,10' Properties.png
# Postprocessing: a brush retouching a letter.
canvas -font "$F/DejaVuSans-Bold.ttf" -pointsize 11 -fill '#606060' -draw "text 0,14 'A'" \
    -stroke '#804000' -strokewidth 2 -draw 'line 14,1 9,7' \
    -stroke none -fill '#d02020' -draw 'polygon 9,6 10,8 7,11 6,10' Postprocessing.png
# Export: an arrow leaving a box.
canvas -fill none -stroke '#404040' -draw 'polyline 9,3 2,3 2,14 13,14 13,9' \
    -stroke none -fill '#208020' -draw 'polygon 7,10 12,5 10,3 15,1 13,6 11,4 8,11' Export.png
