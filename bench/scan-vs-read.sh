#!/usr/bin/env bash
# Times the scan for embedded fonts against a plain read of the same page-cached file:
# `dd bs=1M` versus `scan_bench --scan`, whole commands, best of several runs, on a 512 MiB
# file of pseudo-random bytes with 50 fonts inside (made in /tmp, removed afterwards). Also
# prints the scan's peak memory for a 64 MiB and the 512 MiB file, which should be the same.
# Goal: the scan within 1.5 times the read. Exits 1 when the goal is missed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"

BUILD="${GW_BENCH_BUILD:-$GW_ROOT/build-release}"
cmake -S "$GW_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGW_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target scan_bench
SCAN="$BUILD/bench/scan_bench"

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
read_ms=$(best_ms dd if="$big" of=/dev/null bs=1M)
scan_ms=$(best_ms "$SCAN" --scan "$big")
start_ms=$(best_ms "$SCAN" --scan /dev/null)
peak() {
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f %M "$SCAN" --scan "$1" 2>&1 >/dev/null | tail -1
    else
        echo "?"  # GNU time (package "time") measures it
    fi
}
peak_small=$(peak "$small")
peak_big=$(peak "$big")

echo "512 MiB, 50 fonts, page-cached"
echo "  dd bs=1M        ${read_ms} ms"
echo "  scan            ${scan_ms} ms (of which ${start_ms} ms starting the program)"
echo "  peak memory     ${peak_small} KiB for 64 MiB, ${peak_big} KiB for 512 MiB"
ratio=$(awk -v s="$scan_ms" -v r="$read_ms" 'BEGIN { printf "%.2f", s / r }')
echo "  scan / read     ${ratio} (goal 1.5)"
awk -v s="$scan_ms" -v r="$read_ms" 'BEGIN { exit !(s <= 1.5 * r) }'
