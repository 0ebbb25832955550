#!/usr/bin/env bash
# Installs what the build needs, builds Glyphwright and runs every test: the suite, then the
# same suite built with the address and undefined-behaviour sanitizers, then short fuzz runs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
gw_install_packages
gw_check_format
# The benchmarks are built (never run here) so that they keep up with the code.
gw_build "$GW_ROOT/build" -DGW_WERROR=ON -DGW_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$GW_ROOT/build" --output-on-failure -j "$(nproc)"
"$GW_ROOT/scripts/sanitize.sh"
