# Shared by the screenshot-*.sh scripts, which source it: runs screenshot tests of ui_tests as
# real X windows under Xvfb, with the openbox window manager when it is installed, saving their
# pictures in docs/screenshots/.
#   screenshot_tests BUILD_DIR GTEST_FILTER PICTURE...
# BUILD_DIR empty means build/; each PICTURE is a file name the tests save and is listed after.
# GW_SCREENSHOT_DISPLAY=N takes the pictures on display :N.
screenshot_tests() {
    local root build tests filter
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    build="${1:-$root/build}"
    filter="$2"
    shift 2
    tests="$build/tests/ui_tests"
    if [[ ! -x "$tests" ]]; then
        echo "No $tests: build the project first (cmake --build $build)." >&2
        exit 1
    fi
    # A display of its own when GW_SCREENSHOT_DISPLAY names one (a shared machine), else the first
    # free one xvfb-run finds.
    local server=(xvfb-run -a -s "-screen 0 1280x1024x24")
    if [[ -n "${GW_SCREENSHOT_DISPLAY:-}" ]]; then
        server=(xvfb-run -n "$GW_SCREENSHOT_DISPLAY" -s "-screen 0 1280x1024x24")
    fi
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)." >&2; exit 1; }
    # Windows get frames, placement and focus as on a desktop.
    GW_SCREENSHOT_DIR="$root/docs/screenshots" QT_QPA_PLATFORM=xcb \
        "${server[@]}" bash -c '
            wm=
            if command -v openbox >/dev/null; then openbox & wm=$!; sleep 1; fi
            status=0
            "$@" || status=$?
            [ -z "$wm" ] || kill "$wm"
            exit "$status"' screenshots "$tests" --gtest_filter="$filter"
    local picture
    for picture in "$@"; do
        ls -l "$root/docs/screenshots/$picture"
    done
}
