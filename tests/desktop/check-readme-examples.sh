#!/usr/bin/env bash
# Runs the README's examples as written: every shell example in order, in one folder holding a
# copy of the repository's docs/ and README.md, with the built glyphwright-cli on the PATH; a
# Makefile example is run by make twice, and the second run must find nothing to do. An example
# that cannot run here (it installs packages, say) is marked on the line before it with
# "<!-- not run by the README test: REASON -->".
#   check-readme-examples.sh SOURCE-FOLDER BUILD-FOLDER
set -euo pipefail
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-readme-examples: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 HOME="$work/home" PATH="$build/cli:$PATH"
mkdir -p "$HOME" "$work/run" "$work/blocks"
cp -r "$source/docs" "$source/README.md" "$work/run/"

# One file per example to run, named after its place: NNN-LINE.sh or NNN-LINE.make.
awk -v out="$work/blocks" '
    /^```/ && !inside {
        inside = 1
        kind = substr($0, 4)
        file = ""
        if ((kind == "sh" || kind == "make") && last !~ /^<!-- not run by the README test: .+ -->$/)
            file = sprintf("%s/%03d-%d.%s", out, ++n, NR + 1, kind)
        next
    }
    /^```/ && inside { inside = 0; last = ""; next }
    inside { if (file != "") print > file; next }
    NF { last = $0 }
' "$source/README.md"

shopt -s nullglob
blocks=("$work"/blocks/*)
[ ${#blocks[@]} -gt 0 ] || fail "no example found in README.md"
for block in "${blocks[@]}"; do
    name=$(basename "$block")
    line=${name#*-}
    line=${line%.*}
    case "$name" in
    *.sh)
        (cd "$work/run" && bash -euo pipefail "$block") >"$work/output" 2>&1 ||
            fail "the example at README.md:$line fails:
$(cat "$block")
--- it gave:
$(cat "$work/output")"
        ;;
    *.make)
        cp "$block" "$work/run/Makefile"
        if (cd "$work/run" && make -q) >/dev/null 2>&1; then
            fail "the Makefile at README.md:$line has nothing to do on its first run"
        fi
        (cd "$work/run" && make) >"$work/output" 2>&1 ||
            fail "the Makefile at README.md:$line fails: $(cat "$work/output")"
        (cd "$work/run" && make -q) >"$work/output" 2>&1 ||
            fail "the Makefile at README.md:$line has work to do again: $(cat "$work/output")"
        rm "$work/run/Makefile"
        ;;
    esac
done
# The quick start's picture is what its commands draw.
cmp -s "$work/run/menu.png" "$source/docs/screenshots/quick-start.png" ||
    fail "docs/screenshots/quick-start.png is not the menu.png the quick start draws; take it again"
echo "check-readme-examples: all good"
