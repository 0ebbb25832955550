#!/usr/bin/env bash
# Takes pictures of the glyph editor as real X windows under Xvfb and saves them in
# docs/screenshots/. Usage: scripts/screenshot-glyphs.sh [BUILD_DIR]  (default: build)
set -euo pipefail
source "$(dirname "$0")/screenshot-common.sh"
screenshot_tests "${1:-}" 'GlyphEditorWindow.Screenshots*' glyph-editor.png glyph-editor-mask.png \
    glyph-editor-effects.png
