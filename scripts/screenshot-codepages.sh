#!/usr/bin/env bash
# Takes pictures of the code pages (Cyrillic, Greek and Polish sets in the main window), the
# charset import dialog and the viewer's fit marks as real X windows under Xvfb, saving them in
# docs/screenshots/. Usage: scripts/screenshot-codepages.sh [BUILD_DIR]  (default: build)
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
screenshot_tests "${1:-}" 'CodePageScreenshots.*' codepage-1251.png codepage-1253.png \
    codepage-1250.png charset-import.png viewer-fit.png
