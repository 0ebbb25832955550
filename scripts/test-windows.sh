#!/usr/bin/env bash
# Runs the tests that drive real dialog windows (focus on click, Enter on buttons, window hints,
# minimising a modal dialog, the file chooser, a window's placement) as X windows under Xvfb
# with the openbox window manager, where the suite otherwise runs offscreen.
# Usage: scripts/test-windows.sh [BUILD_DIR]  (default: build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tests="${1:-$root/build}/tests/ui_tests"
[[ -x "$tests" ]] || { echo "No $tests: build the project first." >&2; exit 1; }
for tool in xvfb-run openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb openbox)." >&2; exit 1; }
done
filter='*DialogWindow*:ModalMinimize.*:QtChooserTest.*:SharedChooserTest.*:MainProjectTest.*:PlacementTest.*'
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    openbox & wm=$!
    sleep 1
    status=0
    "$@" || status=$?
    kill "$wm"
    exit "$status"' windows "$tests" --gtest_filter="$filter"
