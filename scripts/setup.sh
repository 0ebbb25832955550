#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures and builds
# Glyphwright in build/. Sourced by run.sh and test.sh.
set -euo pipefail

GW_PACKAGES=(
    build-essential cmake ninja-build pkg-config clang clang-format
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core
    xvfb xauth x11-apps imagemagick openbox
    desktop-file-utils shared-mime-info libxml2-utils man-db dpkg-dev fakeroot
    gcc-arm-linux-gnueabi qemu-user gcc-arm-none-eabi libnewlib-arm-none-eabi
    locales python3-fonttools
)

gw_install_packages() {
    local missing=()
    for p in "${GW_PACKAGES[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
    gw_install_locale de_DE UTF-8
}

# Makes a locale the tests run under (the same-bytes test exports under German) when the
# system lacks it.
gw_install_locale() {
    local name="$1" charset="$2"
    local want
    want="$(echo "$name.$charset" | tr 'A-Z' 'a-z' | tr -d -)"
    if ! locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d - | grep -qx "$want"; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo localedef -i "$name" -f "$charset" "$name.$charset"
    fi
}

gw_build() {
    local dir="$1"
    shift
    cmake -S "$GW_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$(nproc)"
}

# Fails, listing the files, when a C or C++ source differs from what the repository's
# .clang-format makes of it.
gw_check_format() {
    (cd "$GW_ROOT" && git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run -Werror)
}

GW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
