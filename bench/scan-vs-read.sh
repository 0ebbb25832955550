#!/usr/bin/env bash
# Times the scan for embedded fonts against a plain read of the same page-cached file:
# `dd bs=1M` versus `scan_bench --scan` and `glyphwright-cli extract --list` (the table), whole
# commands side by side, best of several runs, on a 512 MiB file of pseudo-random bytes with 50
# fonts inside (made in /tmp, removed afterwards). Also prints the peak memory of both for a
# 64 MiB and the 512 MiB file, which should be the same.
# Goal: the scan and the listing each within 1.5 times the read. Exits 1 when a goal is missed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"

BUILD="${GW_BENCH_BUILD:-$GW_ROOT/build-release}"
cmake -S "$GW_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGW_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target scan_bench glyphwright-cli
SCAN="$BUILD/bench/scan_bench"
CLI="$BUILD/cli/glyphwright-cli"

big="$(mktemp /tmp/glyphwright-scan-XXXXXX.fxe)"
small="$(mktemp /tmp/glyphwright-scan-XXXXXX.fxe)"
trap 'rm -f "$big" "$small"' EXIT
"$SCAN" --make "$big" 512 50
"$SCAN" --make "$small" 64 50
cat "$big" "$small" >/dev/null  # into the page cache

# Best wall time of a command in milliseconds over 7 runs.
best_ms() {
    local best=999999 start end ms
    for _ in 1 2 3 4 5 6 7; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        [ "$ms" -lt "$best" ] && best=$ms
    done
    echo "$best"
}

found="$("$SCAN" --scan "$big")"
[ "$found" = "50 fonts" ] || { echo "scan found $found, not 50 fonts"; exit 1; }
rows=$("$CLI" extract "$big" --list | tail -n +2 | wc -l)
[ "$rows" = 50 ] || { echo "extract --list printed $rows fonts, not 50"; exit 1; }
read_ms=$(best_ms dd if="$big" of=/dev/null bs=1M)
scan_ms=$(best_ms "$SCAN" --scan "$big")
list_ms=$(best_ms "$CLI" extract "$big" --list)
start_ms=$(best_ms "$SCAN" --scan /dev/null)
peak() {
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
    else
        echo "?"  # GNU time (package "time") measures it
    fi
}

echo "512 MiB, 50 fonts, page-cached"
echo "  dd bs=1M         ${read_ms} ms"
echo "  scan             ${scan_ms} ms (of which ${start_ms} ms starting the program)"
echo "  extract --list   ${list_ms} ms"
echo "  peak memory      scan $(peak "$SCAN" --scan "$small") KiB for 64 MiB," \
    "$(peak "$SCAN" --scan "$big") KiB for 512 MiB"
echo "                   list $(peak "$CLI" extract "$small" --list) KiB for 64 MiB," \
    "$(peak "$CLI" extract "$big" --list) KiB for 512 MiB"
ratio() { awk -v s="$1" -v r="$read_ms" 'BEGIN { printf "%.2f", s / r }'; }
echo "  scan / read      $(ratio "$scan_ms") (goal 1.5)"
echo "  list / read      $(ratio "$list_ms") (goal 1.5)"
awk -v s="$scan_ms" -v l="$list_ms" -v r="$read_ms" 'BEGIN { exit !(s <= 1.5 * r && l <= 1.5 * r) }'
