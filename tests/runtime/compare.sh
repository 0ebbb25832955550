#!/bin/sh
# Builds compare_cases.c with the drawing code and runs it on the case file: on the host with
# the system's cc (alignment and undefined behaviour fatal), or for the console's processor
# with Debian's gcc-arm-linux-gnueabi (-march=armv4t, ARM and Thumb, -Os and -O2, static) under
# qemu-arm.
# Debian's ARM C library needs more than ARMv4T, so the library's own object is what must be
# ARMv4T: readelf -A shows v4T and nm -u lists nothing but memset.
# Usage: compare.sh host|arm RUNTIME_DIR TESTS_DIR CASE_FILE OUT_DIR
set -eu
mode="$1"
src="$2"
tests="$3"
cases="$4"
out="$5"
mkdir -p "$out"
warnings="-std=c99 -Wall -Wextra -Wpedantic -Werror"

if [ "$mode" = host ]; then
    cc $warnings -O2 -fsanitize=alignment,undefined -fno-sanitize-recover=all -I"$src" \
        "$src/qebfont.c" "$tests/compare_cases.c" -o "$out/compare_host"
    exec "$out/compare_host" "$cases"
fi

for tool in arm-linux-gnueabi-gcc qemu-arm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (Debian packages gcc-arm-linux-gnueabi, qemu-user)"
        exit 77
    fi
done
readelf=$(command -v arm-linux-gnueabi-readelf || command -v readelf)
nm=$(command -v arm-linux-gnueabi-nm || command -v nm)
# -Os is what a size-minded game links; -O2 takes the unrolled fast paths the cycle benchmark
# times, which the host build alone would test only on a different processor. Thumb in both.
arm-linux-gnueabi-gcc $warnings -march=armv4t -marm -Os -I"$src" -c "$tests/compare_cases.c" \
    -o "$out/compare_cases.o"
for variant in "marm Os" "marm O2" "mthumb Os" "mthumb O2"; do
    set -- $variant
    name="$1-$2"
    flags="$warnings -march=armv4t -$1 -$2"
    arm-linux-gnueabi-gcc $flags -c "$src/qebfont.c" -o "$out/qebfont-$name.o"
    if ! "$readelf" -A "$out/qebfont-$name.o" | grep -q 'Tag_CPU_arch: v4T'; then
        echo "FAIL: qebfont.o ($name) is not ARMv4T"
        "$readelf" -A "$out/qebfont-$name.o"
        exit 1
    fi
    # This gcc's Thumb switch tables call libgcc's __gnu_thumb1_case_* (linked in statically);
    # the console's own toolchain is held to memset alone by arm-object.sh.
    undefined=$("$nm" -u "$out/qebfont-$name.o" | awk '{print $2}' |
        grep -v -x -e memset -e '__gnu_thumb1_case_[a-z]*' || true)
    if [ -n "$undefined" ]; then
        echo "FAIL: qebfont.o ($name) calls $undefined"
        exit 1
    fi
    arm-linux-gnueabi-gcc -static "$out/compare_cases.o" "$out/qebfont-$name.o" \
        -o "$out/compare_arm-$name"
    echo "qebfont.o ($name): ARMv4T, no calls but libgcc's; running under qemu-arm"
    qemu-arm "$out/compare_arm-$name" "$cases"
done
