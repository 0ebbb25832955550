#!/usr/bin/env bash
# Installs what the build needs, builds Glyphwright and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
gw_install_packages
gw_build "$GW_ROOT/build"
exec "$GW_ROOT/build/glyphwright" "$@"
