#!/bin/sh
# Starts Glyphwright under a virtual X server with an empty settings store and saves a PNG of
# the main window, with the default project drawn, as docs/screenshots/main.png.
#   scripts/screenshot.sh [path/to/glyphwright]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/glyphwright"}
out="$root/docs/screenshots/main.png"
display=:${GW_SCREENSHOT_DISPLAY:-99}

[ -x "$program" ] || { echo "screenshot.sh: $program not found; build first" >&2; exit 1; }
for tool in Xvfb import xwininfo; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
server=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
sleep 1

# A fresh settings folder: the window opens centred at its designed size.
DISPLAY=$display XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$program" \
    >"$work/app.log" 2>&1 &
app=$!

window=
for _ in $(seq 1 50); do
    window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
        awk '/"Glyphwright v2\.1\.0/ { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "screenshot.sh: the main window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 1.5  # let the first activation draw

mkdir -p "$(dirname "$out")"
DISPLAY=$display import -window "$window" "$out"
echo "saved $out"
