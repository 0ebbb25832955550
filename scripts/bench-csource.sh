#!/usr/bin/env bash
# Times C conversion of a 64 MiB file against `xxd -i` on the same file, as whole commands, then
# runs the conversion benchmarks. Release build in build-csrc-rel.
set -euo pipefail

GW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$GW_ROOT/build-csrc-rel}"
SIZE_MIB="${SIZE_MIB:-64}"

if ! command -v xxd >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq xxd
fi

cmake -S "$GW_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGW_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --target csource_bench >/dev/null
BENCH="$BUILD/bench/csource_bench"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
head -c "$((SIZE_MIB * 1024 * 1024))" /dev/urandom >"$WORK/source.bin"

# Best wall time of three runs, in seconds; peak memory of the last run, in KiB.
time_command() {
    local best="" t rss
    for _ in 1 2 3; do
        t=$( { /usr/bin/time -f "%e %M" "$@" >/dev/null; } 2>&1 | tail -1)
        rss=${t#* }
        t=${t% *}
        if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
    done
    echo "$best $rss"
}

read -r xxd_s xxd_kb < <(time_command sh -c "xxd -i '$WORK/source.bin' >'$WORK/xxd.h'")
read -r gw_s gw_kb < <(time_command "$BENCH" --convert "$WORK/source.bin" "$WORK/gw.h")

bytes=$((SIZE_MIB * 1024 * 1024))
printf '%-22s %8s %10s %12s\n' "command" "seconds" "MB/s" "peak KiB"
printf '%-22s %8s %10.1f %12s\n' "xxd -i" "$xxd_s" "$(awk "BEGIN{print $bytes/1e6/($xxd_s>0?$xxd_s:0.001)}")" "$xxd_kb"
printf '%-22s %8s %10.1f %12s\n' "ConvertRawToC" "$gw_s" "$(awk "BEGIN{print $bytes/1e6/($gw_s>0?$gw_s:0.001)}")" "$gw_kb"
awk "BEGIN{printf \"speed-up: %.1fx (goal: 20x)\n\", $xxd_s/($gw_s>0?$gw_s:0.001)}"

"$BENCH" "$@"
