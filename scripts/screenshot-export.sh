#!/usr/bin/env bash
# Takes pictures of the export dialog in both modes as real X windows under Xvfb and saves them
# in docs/screenshots/. Usage: scripts/screenshot-export.sh [BUILD_DIR]  (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
tests="$build/tests/ui_tests"
if [[ ! -x "$tests" ]]; then
    echo "No $tests: build the project first (cmake --build $build)." >&2
    exit 1
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)." >&2; exit 1; }
GW_SCREENSHOT_DIR="$root/docs/screenshots" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$tests" --gtest_filter='ExportTest.Screenshots'
ls -l "$root/docs/screenshots/export-bitmaps.png" "$root/docs/screenshots/export-qeb.png"
