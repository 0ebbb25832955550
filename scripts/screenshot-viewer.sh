#!/usr/bin/env bash
# Takes pictures of the QEB font viewer (a plain font, a retouched font with a shadow mask, a
# zoomed strip with cell borders and fringe marks) as real X windows under Xvfb and saves them
# in docs/screenshots/. Usage: scripts/screenshot-viewer.sh [BUILD_DIR] (default: build)
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
screenshot_tests "${1:-}" 'ViewerScreenshots.*' viewer-plain.png viewer-shadow.png \
    viewer-zoomed.png
