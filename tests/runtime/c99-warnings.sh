#!/bin/sh
# The drawing code compiles without a warning as strict C99 under gcc and clang, at the
# optimisation levels programs use, and its object calls nothing but memset; a bare freestanding
# clang for ARM (its own headers only) compiles it too.
# Usage: c99-warnings.sh RUNTIME_DIR OUT_DIR
set -eu
src="$1"
out="$2"
mkdir -p "$out"
found=0
for compiler in gcc clang; do
    if ! command -v "$compiler" >/dev/null 2>&1; then
        echo "note: $compiler is not installed; not checked with it"
        continue
    fi
    found=1
    for level in -O0 -O1 -O2 -O3 -Os; do
        "$compiler" -std=c99 -Wall -Wextra -Wpedantic -Werror -Wshadow -Wconversion \
            -Wno-sign-conversion $level -c "$src/qebfont.c" -o "$out/qebfont-$compiler.o"
        undefined=$(nm -u "$out/qebfont-$compiler.o" | awk '{print $2}' | grep -v -x -e memset || true)
        if [ -n "$undefined" ]; then
            echo "FAIL: $compiler $level: qebfont.o calls $undefined"
            exit 1
        fi
    done
    echo "$compiler: no warnings, calls only memset"
done
if command -v clang >/dev/null 2>&1; then
    # No C library at all: only the compiler's own freestanding headers.
    clang --target=arm-none-eabi -mcpu=arm920t -ffreestanding -nostdlibinc -std=c99 -Wall \
        -Wextra -Wpedantic -Werror -Os -c "$src/qebfont.c" -o "$out/qebfont-freestanding.o"
    undefined=$(nm -u "$out/qebfont-freestanding.o" | awk '{print $2}' | grep -v -x -e memset || true)
    if [ -n "$undefined" ]; then
        echo "FAIL: clang --target=arm-none-eabi -ffreestanding: qebfont.o calls $undefined"
        exit 1
    fi
    echo "clang --target=arm-none-eabi -ffreestanding -nostdlibinc: compiles, calls only memset"
fi
if [ "$found" -eq 0 ]; then
    echo "SKIP: neither gcc nor clang is installed"
    exit 77
fi
