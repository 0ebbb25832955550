#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds a small GP32-style CMake program against
# the installed package, with Ninja and with Makefiles: the program links and opens its font; a
# second build runs nothing; after a retouched bitmap changes, only that font's export, the
# file that includes its header and the link run again.
#   check-cmake-package.sh BUILD-FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-cmake-package: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
cli="$prefix/bin/glyphwright-cli"

# The program: a postprocessed font with retouched bitmaps (header only), a plain one split in
# .h and .c, the drawing code, and a file that includes no font.
app="$work/app"
mkdir -p "$app/fonts" "$work/projects"
"$build/tests/identity_projects" "$work/projects"
for pair in masked:menu small:text; do
    from="$work/projects/${pair%:*}" to="$app/fonts/${pair#*:}"
    cp "$from.gwp" "$to.gwp"
    # The settings file goes with its project (an empty one, when the writer made none).
    cp "$from.gwx" "$to.gwx" 2>/dev/null || printf 'Glyphwright project settings 1\r\n' >"$to.gwx"
done
(cd "$app/fonts" && "$cli" bitmaps menu.gwp 2>/dev/null) || fail "bitmaps of menu.gwp"
strip="$app/fonts/dejaVuSans14_pm.bmp"
[ -f "$strip" ] || fail "no retouched strip $strip"
cat >"$app/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.22)
project(game C)
find_package(Glyphwright 2.1 REQUIRED)
# Every command the build runs goes to the log first.
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "${LAUNCHER}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${LAUNCHER}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${LAUNCHER}")
add_executable(game main.c text.c other.c)
glyphwright_add_font(TARGET game PROJECT fonts/menu.gwp DRAWING_CODE)
glyphwright_add_font(TARGET game PROJECT fonts/text.gwp SPLIT)
EOF
cat >"$app/main.c" <<'EOF'
#include "dejaVuSans14_pm.h"
#include "qebfont.h"
unsigned long text_first_word(void);
int other(void);
static unsigned char work[65536];
int main(void) {
    qeb_font font;
    int opened = qeb_open_words(&font, dejaVuSans14_pm_qeb,
                                sizeof dejaVuSans14_pm_qeb / sizeof dejaVuSans14_pm_qeb[0], work,
                                sizeof work);
    return opened == QEB_OK && text_first_word() != 0 && other() == 1 ? 0 : 1;
}
EOF
cat >"$app/text.c" <<'EOF'
#include "dejaVuSans12b.h"
unsigned long text_first_word(void) { return dejaVuSans12b_qeb[0]; }
EOF
echo 'int other(void) { return 1; }' >"$app/other.c"
cat >"$work/launch" <<EOF
#!/bin/sh
echo "\$*" >>"$work/log"
exec "\$@"
EOF
chmod +x "$work/launch"

# What the last build ran, one entry per command: the export of a font, the drawing code, the C
# file compiled, or "link".
ran() {
    [ -f "$work/log" ] || return 0
    while read -r line; do
        case "$line" in
        *glyphwright-cli\ export*) echo "export $(echo "$line" | sed 's|.*/fonts/\([^ ]*\)\.gwp.*|\1|')" ;;
        *glyphwright-cli\ runtime*) echo runtime ;;
        *cmake_transform_depfile*) ;; # the custom command's own step, when its depfile is read
        *" -o "*".o "* | *" -o "*".obj "*) echo "compile $(echo "$line" | grep -o '[A-Za-z0-9_]*\.c\.o' | head -1 | sed 's/\.o$//')" ;;
        *) echo link ;;
        esac
    done <"$work/log" | sort | tr '\n' ' '
    rm -f "$work/log"
}
expect() {
    local got
    got=$(ran)
    [ "$got" = "$2" ] || fail "$generator, $1: ran [$got], expected [$2]"
}

for generator in Ninja "Unix Makefiles"; do
    out="$work/build-${generator// /-}"
    cmake -S "$app" -B "$out" -G "$generator" -DCMAKE_PREFIX_PATH="$prefix" \
        -DLAUNCHER="$work/launch" >"$work/configure.log" 2>&1 ||
        fail "$generator: configure: $(cat "$work/configure.log")"
    cmake --build "$out" >"$work/build.log" 2>&1 || fail "$generator: build: $(cat "$work/build.log")"
    "$out/game" || fail "$generator: the program does not open its font"
    expect "first build" "compile dejaVuSans12b.c compile main.c compile other.c compile qebfont.c compile text.c export menu export text link runtime "
    cmake --build "$out" >"$work/build.log" 2>&1 || fail "$generator: build: $(cat "$work/build.log")"
    expect "second build" ""

    # Retouch one pixel of the strip, as an image editor would (the last bytes are pixels).
    size=$(stat -c %s "$strip")
    byte=$(od -An -tu1 -j $((size - 2)) -N1 "$strip" | tr -d ' ')
    printf "\\$(printf '%03o' $((255 - byte)))" | dd of="$strip" bs=1 seek=$((size - 2)) conv=notrunc 2>/dev/null
    cmake --build "$out" >"$work/build.log" 2>&1 || fail "$generator: build: $(cat "$work/build.log")"
    expect "after retouching" "compile main.c export menu link "
    cmake --build "$out" >"$work/build.log" 2>&1 || fail "$generator: build: $(cat "$work/build.log")"
    expect "build after that" ""
    "$out/game" || fail "$generator: the rebuilt program does not open its font"
done
# CONST: the array declared const where glyphwright-cli can, else refused when CMake configures.
sed -i 's|PROJECT fonts/text.gwp SPLIT)|PROJECT fonts/text.gwp SPLIT CONST)|' "$app/CMakeLists.txt"
if cmake -S "$app" -B "$work/build-const" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DLAUNCHER="$work/launch" >"$work/configure.log" 2>&1; then
    "$cli" export --help | grep -q -- --const || fail "CONST configured without --const"
    cmake --build "$work/build-const" >"$work/build.log" 2>&1 || fail "CONST: $(cat "$work/build.log")"
    grep -qw const "$work/build-const/dejaVuSans12b.h" || fail "CONST: the header declares nothing const"
else
    grep -q "CONST needs a glyphwright-cli" "$work/configure.log" ||
        fail "CONST: configure failed otherwise: $(cat "$work/configure.log")"
fi
echo "check-cmake-package: all good"
