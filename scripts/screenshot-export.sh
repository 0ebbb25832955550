#!/usr/bin/env bash
# Takes pictures of the export dialog in both modes as real X windows under Xvfb and saves them
# in docs/screenshots/. Usage: scripts/screenshot-export.sh [BUILD_DIR]  (default: build)
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
screenshot_tests "${1:-}" 'ExportTest.Screenshots' export-bitmaps.png export-qeb.png
