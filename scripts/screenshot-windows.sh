#!/usr/bin/env bash
# Takes pictures of the main window with its typeface list open and after a size too large to
# draw was refused, as real X windows under Xvfb with openbox, into docs/screenshots/.
# Usage: scripts/screenshot-windows.sh [BUILD_DIR]  (default: build)
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
screenshot_tests "${1:-}" 'WindowScreenshots.*' typeface-list.png size-refused.png
