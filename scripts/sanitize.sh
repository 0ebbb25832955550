#!/usr/bin/env bash
# Builds the whole project with the address and undefined sanitizers in build-asan and runs
# every test; then, where clang is installed, the fuzz build and its bounded runs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

gw_install_packages
gw_build "$GW_ROOT/build-asan" -DGW_SANITIZE=ON -DGW_WERROR=ON

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Both stages run even when the first fails, so one failure does not hide another.
status=0
ctest --test-dir "$GW_ROOT/build-asan" --output-on-failure -j "$(nproc)" || status=1

if command -v clang++ >/dev/null 2>&1; then
    "$GW_ROOT/scripts/fuzz.sh" --ctest || status=1
else
    echo "clang++ not installed: fuzz runs skipped"
fi
exit "$status"
