#!/usr/bin/env bash
# Takes pictures of the QEB font extractor and the QEB to C converter as real X windows under
# Xvfb and saves them in docs/screenshots/. Usage: scripts/screenshot-tools.sh [BUILD_DIR]
# (default: build)
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
screenshot_tests "${1:-}" 'ToolScreenshots.*' extractor.png converter.png
