#!/bin/bash
# The drawing code for GP32 programs as the console runs it: builds the library and a program
# that draws one full 320 x 240 screen of text in the GP32's layout (bench/gp32/screen.c) for
# ARMv4T, in ARM and in Thumb code (arm-linux-gnueabi-gcc -march=armv4t -O2 -static), runs it
# under qemu-arm with one trace line per instruction executed, and prices the instructions of
# the screen with the ARM920T model of bench/gp32/arm920t_cycles.py (read its header for what
# the model leaves out). Prints milliseconds at 133 MHz per font, ARM and Thumb, and the qeb_open
# of the 12-point shadow RLE font; then the library's size (arm-none-eabi-size text at
# -mcpu=arm920t -Os).
# The fonts are made by gp32_bench_fonts (a build with -DGW_BUILD_BENCH=ON): DejaVu Sans 10,
# smoothing off and on; DejaVu Sans 12 bold, cells +2/+2, generic mask +2/+2 with an outline of
# 1; the same with a shadow mask +2/+2, neutral -1,-1, shadow 2,2 and a soft shadow. Each RAW and
# RLE, bytes 0x21-0x7E and 0xA1-0xFF.
# Goals: RAW and RLE without mask <= 3 ms, generic mask <= 10 ms, shadow mask <= 12 ms, Thumb
# at most 1.3 x ARM, qeb_open of the shadow RLE font <= 8 ms, ARM object <= 8 KB. One more line,
# without a goal, draws the shadow font on a screen of noise instead of white: the worst case of
# the shadow's memo of blends.
# The goals are for -O2; a second argument times another setting, e.g. -Os for the library as
# it is built for size, so that what the size costs in speed is there to see.
#   bench/gp32-cycles.sh [path/to/build [-O2|-Os|-O1|-O3]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
opt=${2:--O2}
case "$opt" in
    -O1 | -O2 | -O3 | -Os) ;;
    *) echo "gp32-cycles.sh: the setting must be -O1, -O2, -O3 or -Os, not '$opt'" >&2; exit 2 ;;
esac
fonts_tool="$build/bench/gp32_bench_fonts"
for tool in arm-linux-gnueabi-gcc arm-linux-gnueabi-objdump qemu-arm python3; do
    command -v "$tool" >/dev/null || { echo "gp32-cycles.sh: $tool is not installed" >&2; exit 1; }
done
[ -x "$fonts_tool" ] || {
    echo "gp32-cycles.sh: $fonts_tool not found; build with -DGW_BUILD_BENCH=ON" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/fonts"
QT_QPA_PLATFORM=offscreen "$fonts_tool" "$work/fonts" 2>/dev/null

for code in arm thumb; do
    arm-linux-gnueabi-gcc -std=c99 -march=armv4t -m$code "$opt" -static -I"$root/runtime" \
        "$root/runtime/qebfont.c" "$root/bench/gp32/screen.c" -o "$work/screen-$code"
done

# Prints the milliseconds of one traced run: measure CODE draw|picture|open FONT
measure() {
    qemu-arm -singlestep -d exec,nochain "$work/screen-$1" "$2" "$work/fonts/$3" 2>&1 >/dev/null |
        python3 "$root/bench/gp32/arm920t_cycles.py" "$work/screen-$1" 133 | awk '{print $3}'
}

row() {  # row LABEL draw|open FONT GOAL_MS
    local arm thumb
    arm=$(measure arm "$2" "$3")
    thumb=$(measure thumb "$2" "$3")
    awk -v l="$1" -v a="$arm" -v t="$thumb" -v g="$4" 'BEGIN {
        printf "%-34s %8.2f %5s %-5s %8.2f %6.2f %s\n", l, a, "<= " g, a <= g ? "ok" : "over",
               t, t / a, t <= 1.3 * a ? "ok" : "over" }'
}

echo "library and program built with $opt"
printf "%-34s %8s %5s %-5s %8s %6s %s\n" "ms at 133 MHz (ARM920T model)" ARM goal "" Thumb T/A \
    "(<= 1.3)"
row "10 pt, smoothing off, RAW" draw plain10-off-raw.qeb 3
row "10 pt, smoothing off, RLE" draw plain10-off-rle.qeb 3
row "10 pt, smoothing on, RAW" draw plain10-on-raw.qeb 3
row "10 pt, smoothing on, RLE" draw plain10-on-rle.qeb 3
row "12 pt bold, generic mask, RAW" draw generic12-raw.qeb 10
row "12 pt bold, generic mask, RLE" draw generic12-rle.qeb 10
row "12 pt bold, shadow mask, RAW" draw shadow12-raw.qeb 12
row "12 pt bold, shadow mask, RLE" draw shadow12-rle.qeb 12
row "qeb_open, 12 pt shadow mask, RLE" open shadow12-rle.qeb 8
arm=$(measure arm picture shadow12-rle.qeb)
thumb=$(measure thumb picture shadow12-rle.qeb)
awk -v l="12 pt shadow, RLE, on noise" -v a="$arm" -v t="$thumb" 'BEGIN {
    printf "%-34s %8.2f %5s %-5s %8.2f %6.2f\n", l, a, "", "", t, t / a }'

if command -v arm-none-eabi-gcc >/dev/null; then
    for code in arm thumb; do
        arm-none-eabi-gcc -std=c99 -mcpu=arm920t -m$code -Os -ffreestanding -c \
            "$root/runtime/qebfont.c" -o "$work/qebfont-$code.o"
        text=$(arm-none-eabi-size "$work/qebfont-$code.o" | awk 'NR == 2 {print $1}')
        echo "qebfont.o, arm-none-eabi-gcc -mcpu=arm920t -m$code -Os: text $text bytes" \
            "(goal for ARM: <= 8192)"
    done
fi
