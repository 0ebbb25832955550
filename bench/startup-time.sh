#!/bin/sh
# Start-up time of the whole program under a virtual X server: from exec to the main window
# drawn for the first time (the developer switch --gw-quit-after-first-draw quits right then).
# Runs it several times with an empty settings store and prints each time and the median.
#   bench/startup-time.sh [path/to/glyphwright] [runs]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$root/build/glyphwright"}
runs=${2:-7}
display=:${GW_BENCH_DISPLAY:-98}
goal_ms=1000

[ -x "$program" ] || { echo "startup-time.sh: $program not found; build first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "startup-time.sh: Xvfb is needed" >&2; exit 1; }

work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
sleep 1

times=
i=0
while [ "$i" -lt "$runs" ]; do
    rm -rf "$work/config"
    start=$(date +%s%N)
    DISPLAY=$display XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
        timeout 20 "$program" --gw-quit-after-first-draw >"$work/app.log" 2>&1 ||
        { echo "startup-time.sh: the program failed" >&2; cat "$work/app.log" >&2; exit 1; }
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    echo "run $((i + 1)): $ms ms"
    times="$times $ms"
    i=$((i + 1))
done

median=$(echo "$times" | tr ' ' '\n' | grep . | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "median: $median ms (goal: at most $goal_ms ms)"
[ "$median" -le "$goal_ms" ]
