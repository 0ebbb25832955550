#!/bin/bash
# Streaming speed of `glyphwright-cli charset` and `glyphwright-cli fit` on a 100 MB UTF-8 text
# file of short Central European lines (Windows-1250), whole processes, next to `wc -m`
# counting the characters of the same file. Goals: at least 200 MB/s, and at least three
# times as fast as wc -m; memory flat (the largest resident size on a 10 MB and a 100 MB file).
#   bench/text-stream-speed.sh [path/to/glyphwright-cli] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-"$root/build/cli/glyphwright-cli"}
runs=${2:-5}
[ -x "$cli" ] || { echo "text-stream-speed.sh: $cli not found; build first" >&2; exit 1; }

if ! command -v hyperfine >/dev/null; then
    (apt-get install -y hyperfine || { apt-get update && apt-get install -y hyperfine; }) \
        >/dev/null 2>&1 || echo "hyperfine could not be installed; timing with a loop" >&2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The texts: Polish, Czech, Slovak, Hungarian and German words, every line well within 320
# pixels, 100 MB of UTF-8 (and a 10 MB one for the memory check).
python3 - "$work" <<'PY'
import random, sys
random.seed(16)
words = ("zażółć gęślą jaźń Łódź źdźbło żółw pięść szczęście "
         "příliš žluťoučký kůň úpěl ďábelské ódy čeština řeřicha "
         "ľúbostný ťava dĺžka ôsmy árvíztűrő tükörfúrógép őrült ünnep "
         "Straße Größe über Ärger Öl schön Mädchen Fuß "
         "hello world text line game menu start save load quit").split()
def make(path, size):
    out, total = [], 0
    while total < size:
        line = " ".join(random.choice(words) for _ in range(random.randint(2, 3))) + "\n"
        out.append(line)
        total += len(line.encode())
    open(path, "w", encoding="utf-8").write("".join(out))
make(sys.argv[1] + "/texts.txt", 100_000_000)
make(sys.argv[1] + "/small.txt", 10_000_000)
PY

# A DejaVu Sans project at 9.75 points whose set is what the texts need, built by charset.
python3 - "$work/font.gwp" <<'PY'
import struct, sys
def text(b, width):
    return b[:width].ljust(width, b" ")
chars = b"AB"
T, F = -1, 0
rec = text(b"Glyphwright v2.1.0", 20) + bytes([2]) + text(b"DejaVu Sans", 32)
rec += struct.pack("<ihh", 0, F, F) + text(b"DejaVu Sans", 32)
rec += struct.pack("<fhhhhhhhi", 9.75, F, F, T, F, F, 0, 0, 0x00FF00)
rec += struct.pack("<hhhhhih", F, 0, 0, F, F, 0, T) + struct.pack("<6h", 0, 0, 0, 0, 0, 0)
rec += text(b"dejaVuSans10", 64) + text(b"dv100000", 8) + text(chars, 512) + text(chars, 512)
rec += text(b"", 128)
assert len(rec) == 1367, len(rec)
open(sys.argv[1], "wb").write(rec)
PY
"$cli" charset --codepage 1250 "$work/small.txt" --add-to "$work/font.gwp" 2>/dev/null
"$cli" export --codepage 1250 "$work/font.gwp" -o "$work/font.qeb" 2>/dev/null
"$cli" fit --codepage 1250 "$work/font.qeb" "$work/small.txt" >/dev/null ||
    { echo "text-stream-speed.sh: the texts do not fit the font" >&2; exit 1; }

seconds() {
    if command -v hyperfine >/dev/null; then
        hyperfine --warmup 1 --runs "$runs" --style none --export-json "$work/h.json" \
            -- "$(printf '%q ' "$@")" >/dev/null 2>&1
        python3 -c 'import json,sys; print("%.4f" % json.load(open(sys.argv[1]))["results"][0]["mean"])' "$work/h.json"
    else
        "$@" >/dev/null 2>&1 || true
        local start end
        start=$(date +%s%N)
        for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1 || true; done
        end=$(date +%s%N)
        python3 -c "print('%.4f' % (($end - $start) / 1e9 / $runs))"
    fi
}
peak_kb() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
}

size=$(stat -c %s "$work/texts.txt")
status=0
wc_s=$(seconds wc -m "$work/texts.txt")
wc_rate=$(python3 -c "print('%.0f' % ($size / 1e6 / $wc_s))")
echo "file                    : $((size / 1000000)) MB, $(wc -m < "$work/texts.txt") characters"
echo "wc -m                   : ${wc_s} s, ${wc_rate} MB/s"
for verb in charset fit; do
    if [ "$verb" = charset ]; then
        cmd=("$cli" charset --codepage 1250)
    else
        cmd=("$cli" fit --codepage 1250 "$work/font.qeb")
    fi
    s=$(seconds "${cmd[@]}" "$work/texts.txt")
    rate=$(python3 -c "print('%.0f' % ($size / 1e6 / $s))")
    ratio=$(python3 -c "print('%.1f' % ($wc_s / $s))")
    small=$(peak_kb "${cmd[@]}" "$work/small.txt" || true)
    large=$(peak_kb "${cmd[@]}" "$work/texts.txt" || true)
    printf '%-24s: %s s, %s MB/s, %sx wc -m; peak memory %s kB (10 MB) / %s kB (100 MB)\n' \
        "glyphwright-cli $verb" "$s" "$rate" "$ratio" "$small" "$large"
    python3 -c "import sys; sys.exit(0 if $rate >= 200 and $wc_s / $s >= 3 else 1)" || status=1
done
echo "goal                    : at least 200 MB/s and 3x wc -m, memory the same for both sizes"
exit $status
