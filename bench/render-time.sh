#!/bin/bash
# Whole-process time of `glyphwright-cli render`: a 320 x 240 screen of text drawn with the
# default project's exported font, and with the project itself (encoded in memory first).
# Goal: at most 50 ms for the font file. Uses hyperfine when installed, else a loop timed with
# date +%s%N.
#   bench/render-time.sh [path/to/build] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-20}
cli="$build/cli/glyphwright-cli"
projects="$build/tests/identity_projects"
goal_ms=50

[ -x "$cli" ] || { echo "render-time.sh: $cli not found; build first" >&2; exit 1; }
[ -x "$projects" ] || { echo "render-time.sh: $projects not found; build the tests" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work"
"$projects" . >/dev/null 2>&1
"$cli" export defaults.gwp -o defaults.qeb >/dev/null 2>&1
text="The quick brown fox jumps over the lazy dog 0123456789"
text="$text"$'\r\n'"$text"$'\r\n'"$text"$'\r\n'"$text"

font_cmd=("$cli" render defaults.qeb --text "$text" -o font.png)
project_cmd=("$cli" render defaults.gwp --text "$text" -o project.png)

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 3 --runs "$runs" --export-json times.json \
        "$(printf '%q ' "${font_cmd[@]}")" "$(printf '%q ' "${project_cmd[@]}")"
    mean_ms=$(python3 -c 'import json; print(round(json.load(open("times.json"))["results"][0]["mean"]*1000, 1))')
else
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do "${font_cmd[@]}"; done
    end=$(date +%s%N)
    mean_ms=$(( (end - start) / runs / 1000000 ))
fi
echo "render of a font file: ${mean_ms} ms per run (goal: at most ${goal_ms} ms)"
