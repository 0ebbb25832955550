#!/usr/bin/env bash
# Takes pictures of the property dialogs as real X windows under Xvfb and saves them in
# docs/screenshots/. Usage: scripts/screenshot-dialogs.sh [BUILD_DIR]  (default: build)
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
screenshot_tests "${1:-}" 'DialogScreenshots.*' properties.png postprocessing.png
