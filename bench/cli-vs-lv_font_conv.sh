#!/bin/bash
# Whole-process time of `glyphwright-cli export` on a 190-character DejaVu Sans project at
# 9.75 points (13 pixels), side by side with the npm font converter lv_font_conv rendering the
# same characters at 13 pixels to C. Goal: glyphwright-cli at least 10 times as fast.
#   bench/cli-vs-lv_font_conv.sh [path/to/glyphwright-cli] [runs]
# Installs hyperfine (Debian) and lv_font_conv (npm, into /tmp/lvfc) when they are missing;
# without hyperfine it times a loop with date +%s%N.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-"$root/build/cli/glyphwright-cli"}
runs=${2:-20}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
goal=10

[ -x "$cli" ] || { echo "cli-vs-lv_font_conv.sh: $cli not found; build first" >&2; exit 1; }
[ -f "$font" ] || { echo "cli-vs-lv_font_conv.sh: $font is needed (fonts-dejavu-core)" >&2; exit 1; }

if ! command -v hyperfine >/dev/null; then
    (apt-get install -y hyperfine || { apt-get update && apt-get install -y hyperfine; }) \
        >/dev/null 2>&1 || echo "hyperfine could not be installed; timing with a loop" >&2
fi
lvfc=/tmp/lvfc/node_modules/.bin/lv_font_conv
if [ ! -x "$lvfc" ]; then
    npm install --prefix /tmp/lvfc lv_font_conv >/dev/null 2>&1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The project: Windows-1252 0x21-0x7E and 0xA0-0xFF, 190 characters, which are the Unicode
# code points U+0021-U+007E and U+00A0-U+00FF that lv_font_conv is given.
python3 - "$work/dejavu.gwp" <<'PY'
import struct, sys
def text(s, width):
    b = s.encode("cp1252") if isinstance(s, str) else s
    return b[:width].ljust(width, b" ")
chars = bytes(range(0x21, 0x7F)) + bytes(range(0xA0, 0x100))
assert len(chars) == 190
T, F = -1, 0
rec = text("Glyphwright v2.1.0", 20) + bytes([2]) + text("DejaVu Sans", 32)
rec += struct.pack("<ihh", 0, F, F) + text("DejaVu Sans", 32)
rec += struct.pack("<fhhhhhhhi", 9.75, F, F, T, F, F, 0, 0, 0x00FF00)
rec += struct.pack("<hhhhhih", F, 0, 0, F, F, 0, T) + struct.pack("<6h", 0, 0, 0, 0, 0, 0)
rec += text("dejaVuSans10", 64) + text("dv100000", 8) + text(chars, 512) + text(chars, 512)
rec += text("", 128)
assert len(rec) == 1367, len(rec)
open(sys.argv[1], "wb").write(rec)
PY

ours=("$cli" export "$work/dejavu.gwp" -o "$work/dejavu.qeb")
theirs=("$lvfc" --font "$font" --size 13 --bpp 4 --format lvgl --no-compress
        --range 0x21-0x7E,0xA0-0xFF -o "$work/x.c")
"${ours[@]}" 2>/dev/null || { echo "glyphwright-cli export failed" >&2; "${ours[@]}"; exit 1; }
"${theirs[@]}" >/dev/null || { echo "lv_font_conv failed" >&2; exit 1; }
"$cli" info "$work/dejavu.qeb" | grep -E '^(CharCount|FontSize|BitmapWidth|BitmapHeight) '

# Mean wall time in milliseconds of a command, over $runs runs after two warm-up runs.
mean_ms() {
    if command -v hyperfine >/dev/null; then
        hyperfine --warmup 2 --runs "$runs" --style none --export-json "$work/h.json" \
            -- "$(printf '%q ' "$@")" >/dev/null 2>&1
        python3 -c 'import json,sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["mean"] * 1000))' "$work/h.json"
    else
        "$@" >/dev/null 2>&1; "$@" >/dev/null 2>&1
        local start end
        start=$(date +%s%N)
        for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
        end=$(date +%s%N)
        python3 -c "print('%.1f' % (($end - $start) / 1e6 / $runs))"
    fi
}

ours_ms=$(mean_ms "${ours[@]}")
theirs_ms=$(mean_ms "${theirs[@]}")
ratio=$(python3 -c "print('%.1f' % ($theirs_ms / $ours_ms))")
echo "glyphwright-cli export : $ours_ms ms"
echo "lv_font_conv           : $theirs_ms ms"
echo "ratio                  : ${ratio}x (goal: at least ${goal}x)"
python3 -c "import sys; sys.exit(0 if $theirs_ms / $ours_ms >= $goal else 1)"
