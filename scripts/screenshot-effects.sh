#!/usr/bin/env bash
# Takes pictures of the effects dialog and of the console screen of an outlined, shadowed font
# as real X windows under Xvfb and saves them in docs/screenshots/.
# Usage: scripts/screenshot-effects.sh [BUILD_DIR]  (default: build)
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
screenshot_tests "${1:-}" 'EffectsScreenshots.*' effects.png effects-console.png
