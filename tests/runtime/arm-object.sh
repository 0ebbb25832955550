#!/bin/sh
# The drawing code as the console's processor runs it: an ARMv4T object (ARM state, -Os) that
# calls nothing but memset, and its size for the ARM920T of the GP32.
# Usage: arm-object.sh RUNTIME_DIR OUT_DIR
set -eu
src="$1"
out="$2"
mkdir -p "$out"
flags="-std=c99 -Wall -Wextra -Wpedantic -Werror -Os"
checked=0

only_mem_calls() {
    undefined=$("$1" -u "$2" | awk '{print $2}' | grep -v -x -e memset || true)
    if [ -n "$undefined" ]; then
        echo "FAIL: $2 calls $undefined"
        exit 1
    fi
}

if command -v arm-linux-gnueabi-gcc >/dev/null 2>&1; then
    arm-linux-gnueabi-gcc $flags -march=armv4t -marm -c "$src/qebfont.c" -o "$out/qebfont-v4t.o"
    readelf=$(command -v arm-linux-gnueabi-readelf || command -v readelf)
    nm=$(command -v arm-linux-gnueabi-nm || command -v nm)
    if ! "$readelf" -A "$out/qebfont-v4t.o" | grep -q 'Tag_CPU_arch: v4T'; then
        echo "FAIL: qebfont.o is not an ARMv4T object:"
        "$readelf" -A "$out/qebfont-v4t.o"
        exit 1
    fi
    only_mem_calls "$nm" "$out/qebfont-v4t.o"
    echo "arm-linux-gnueabi-gcc -march=armv4t -marm -Os: v4T, calls only memset"
    size "$out/qebfont-v4t.o" 2>/dev/null || true
    checked=1
else
    echo "note: arm-linux-gnueabi-gcc (Debian gcc-arm-linux-gnueabi) is not installed"
fi

if command -v arm-none-eabi-gcc >/dev/null 2>&1; then
    arm-none-eabi-gcc $flags -mcpu=arm920t -ffreestanding -c "$src/qebfont.c" \
        -o "$out/qebfont-arm920t.o"
    nm=$(command -v arm-none-eabi-nm || command -v nm)
    only_mem_calls "$nm" "$out/qebfont-arm920t.o"
    sizer=$(command -v arm-none-eabi-size || command -v size)
    echo "arm-none-eabi-gcc -mcpu=arm920t -Os -ffreestanding: calls only memset"
    "$sizer" "$out/qebfont-arm920t.o"
    # Programs built in Thumb state for size get no helper calls either.
    arm-none-eabi-gcc $flags -mcpu=arm920t -mthumb -ffreestanding -c "$src/qebfont.c" \
        -o "$out/qebfont-arm920t-thumb.o"
    only_mem_calls "$nm" "$out/qebfont-arm920t-thumb.o"
    echo "the same in Thumb state (-mthumb): calls only memset"
    "$sizer" "$out/qebfont-arm920t-thumb.o"
    checked=1
else
    echo "note: arm-none-eabi-gcc (Debian gcc-arm-none-eabi) is not installed"
fi

if [ "$checked" -eq 0 ]; then
    echo "SKIP: no ARM cross compiler is installed"
    exit 77
fi
