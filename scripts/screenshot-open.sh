#!/bin/sh
# Opens the example project from the command line, as `glyphwright hello.gwp` in a terminal
# would, under a virtual X server with a window manager and an empty settings store, and saves
# a PNG of the window as docs/screenshots/open-from-command-line.png.
#   scripts/screenshot-open.sh [path/to/glyphwright]
# GW_SCREENSHOT_DISPLAY picks the display number (default 97).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/glyphwright"}
out="$root/docs/screenshots/open-from-command-line.png"
display=:${GW_SCREENSHOT_DISPLAY:-97}

[ -x "$program" ] || { echo "screenshot-open.sh: $program not found; build first" >&2; exit 1; }
for tool in Xvfb openbox import xwininfo; do
    command -v "$tool" >/dev/null || { echo "screenshot-open.sh: $tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
server= wm= app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
sleep 1
DISPLAY=$display openbox >"$work/openbox.log" 2>&1 &
wm=$!
sleep 1

# The project in a folder of the user's fonts, opened by its relative name.
mkdir -p "$work/home/Fonts"
cp "$root/docs/examples/hello.gwp" "$work/home/Fonts/hello.gwp"
(cd "$work/home/Fonts" && DISPLAY=$display HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    QT_QPA_PLATFORM=xcb exec "$program" hello.gwp >"$work/app.log" 2>&1) &
app=$!

window=
for _ in $(seq 1 50); do
    window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
        awk '/"Glyphwright v2\.1\.0 - .*hello\.gwp"/ { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "screenshot-open.sh: no window named the project" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 1.5  # let the drawing settle

mkdir -p "$(dirname "$out")"
# The whole screen, cropped to the window manager's frame around the window, so the title
# bar with the caption shows.
DISPLAY=$display import -window root "$work/screen.png"
frame=$(DISPLAY=$display xwininfo -id "$window" -tree | awk '/Parent window id/ { print $4 }')
geometry=$(DISPLAY=$display xwininfo -id "$frame" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width/ { w = $NF } /Height/ { h = $NF } END { print w "x" h "+" x "+" y }')
convert "$work/screen.png" -crop "$geometry" +repage -strip "$out"
echo "saved $out ($geometry)"
