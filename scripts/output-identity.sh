#!/usr/bin/env bash
# Checks that a change leaves every byte Glyphwright writes as it was: the projects of a fixed
# set of fixtures, and the QEB files, C files and bitmaps glyphwright-cli makes of them.
#
#   scripts/output-identity.sh write BUILD_DIR OUT_DIR
#       writes the outputs with the programs of BUILD_DIR into OUT_DIR (which must not exist)
#       and lists their SHA-256 sums in OUT_DIR/SHA256SUMS.
#   scripts/output-identity.sh compare [REV]
#       builds REV (default: main) from a clean copy of it, writes its outputs and those of
#       this tree's build/ (or $BUILD), and fails when any file differs.
set -euo pipefail

GW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

write_outputs() {
    local build out="$2"
    build="$(cd "$1" && pwd)"
    local cli="$build/cli/glyphwright-cli"
    local projects="$build/tests/identity_projects"
    mkdir "$out"
    out="$(cd "$out" && pwd)"
    mkdir "$out/projects"
    "$projects" "$out/projects"

    local p name dir
    for p in "$out"/projects/*.gwp; do
        name="$(basename "$p" .gwp)"
        dir="$out/$name"
        mkdir -p "$dir/rle" "$dir/raw" "$dir/c" "$dir/split" "$dir/bitmaps" "$dir/retouched"
        (cd "$dir/rle" && "$cli" export "$p" -o font.qeb 2>/dev/null)
        (cd "$dir/raw" && "$cli" export "$p" -o font.qeb --raw 2>/dev/null)
        (cd "$dir/c" && "$cli" export "$p" --with-c 2>/dev/null)
        (cd "$dir/split" && "$cli" export "$p" -o font.qeb -c font.h --split 2>/dev/null)
        # Relative names, as the descriptions quote them.
        (cd "$out" && "$cli" info "projects/$name.gwp") >"$dir/info.txt"
        (cd "$out" && "$cli" info --json "projects/$name.gwp") >"$dir/info.json"
        (cd "$dir" && "$cli" info rle/font.qeb) >"$dir/qeb-info.txt"
        (cd "$dir" && "$cli" info --json raw/font.qeb) >"$dir/qeb-info.json"
        (cd "$dir" && "$cli" to-c "$p" -o project.h 2>/dev/null)
        (cd "$dir" && "$cli" to-c rle/font.qeb -o qeb-split.h --split 2>/dev/null)
        if (cd "$dir/bitmaps" && "$cli" bitmaps "$p" --count 2 2>/dev/null); then
            # The strips read back as retouched bitmaps, once as drawn and once with a pixel
            # changed, must give the same fonts in both revisions too.
            cp "$dir"/bitmaps/*.bmp "$dir/retouched/"
            (cd "$dir/retouched" && "$cli" export "$p" -o as-drawn.qeb 2>/dev/null)
            local strip
            strip="$(ls "$dir/retouched"/*.bmp | grep -v -e '_mask' -e '[0-9]\.bmp$' | head -1)"
            printf '\xff\xff\xff' | dd of="$strip" bs=1 seek=60 conv=notrunc status=none
            (cd "$dir/retouched" && "$cli" export "$p" -o retouched.qeb --raw 2>/dev/null)
        fi
    done

    # Fonts stored inside another file, behind a few stray bytes, cut out again.
    mkdir "$out/extract"
    {
        printf 'junkQEB\0'
        cat "$out"/*/rle/font.qeb "$out/masked/raw/font.qeb"
    } >"$out/extract/bundle.bin"
    "$cli" extract --list "$out/extract/bundle.bin" >"$out/extract/list.txt"
    "$cli" extract --list --json "$out/extract/bundle.bin" >"$out/extract/list.json"
    (cd "$out/extract" && "$cli" extract bundle.bin >/dev/null 2>&1)

    (cd "$out" && find . -type f ! -name SHA256SUMS -print0 | sort -z | xargs -0 sha256sum) \
        >"$out/SHA256SUMS"
}

compare_with() {
    local rev="$1"
    local build="${BUILD:-$GW_ROOT/build}"
    work="$(mktemp -d)"  # global: the exit trap runs after this function has returned
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/src"
    git -C "$GW_ROOT" archive "$rev" | tar -x -C "$work/src"
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DGW_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
    cmake --build "$work/build" -j "$(nproc)" --target glyphwright-cli identity_projects \
        >/dev/null
    cmake --build "$build" --target glyphwright-cli identity_projects >/dev/null
    write_outputs "$work/build" "$work/before"
    write_outputs "$build" "$work/after"
    if diff -u "$work/before/SHA256SUMS" "$work/after/SHA256SUMS"; then
        echo "identical: $(wc -l <"$work/after/SHA256SUMS") files written by $rev and by this tree"
    else
        echo "outputs differ from $rev" >&2
        return 1
    fi
}

case "${1:-}" in
write)
    [ $# -eq 3 ] || { echo "usage: $0 write BUILD_DIR OUT_DIR" >&2; exit 2; }
    write_outputs "$2" "$3"
    ;;
compare)
    compare_with "${2:-main}"
    ;;
*)
    echo "usage: $0 write BUILD_DIR OUT_DIR | $0 compare [REV]" >&2
    exit 2
    ;;
esac
