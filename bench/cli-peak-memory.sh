#!/usr/bin/env bash
# Peak memory of glyphwright-cli on files made to be large: `info` on a 2 GiB sparse file whose
# QEB header is valid and gives the file's length, `extract --list` (text and JSON) on a
# 100 MiB file packed with QEB headers, one every 76 bytes (1.38 million fonts), and `fit` and
# `render --text-file` on a 1 GiB text (lines of 1,000 characters, each too wide and with one outside the page)
# and on /dev/zero (an endless line; fit is stopped after 20 seconds, render ends by itself),
# and `to-c -o -` of the 100 MiB file (C source of some 320 MB, to the standard output).
# Each should stay within a few MB of the tool's start-up footprint (`--version`), whatever the
# input's size. Files are made in /tmp and removed afterwards. Exits 1 when a command grows by
# more than 16 MB, or when render does not end on /dev/zero.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"

BUILD="${GW_BENCH_BUILD:-$GW_ROOT/build-release}"
cmake -S "$GW_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target glyphwright-cli
CLI="$BUILD/cli/glyphwright-cli"

dir="$(mktemp -d /tmp/glyphwright-memory-XXXXXX)"
trap 'rm -rf "$dir"' EXIT
python3 - "$dir" <<'PY'
import struct, sys
folder = sys.argv[1]
def header(size, name):
    h = bytearray(76)
    h[0:4] = b'QEB\0'; h[4] = 1
    struct.pack_into('<H', h, 5, 0x0021); h[7] = 10
    h[8:8 + len(name)] = name
    struct.pack_into('<i', h, 40, size); struct.pack_into('<i', h, 44, 76)
    return h
big = header(2**31 - 1, b'Arial')
struct.pack_into('<i', big, 44, 84); struct.pack_into('<h', big, 58, 16); big[60] = 12; big[73] = 2
with open(folder + '/big.qeb', 'wb') as f:
    f.write(big + b'AB' + bytes([8, 8]) + bytes(4))
    f.truncate(2**31 - 1)
with open(folder + '/dense.bin', 'wb') as f:
    block = bytes(header(76, b'Dense')) * 13797
    for _ in range(100):
        f.write(block)
with open(folder + '/big.txt', 'wb') as f:
    # 1,000 characters: one outside the page, and too wide for the screen
    line = ('Hello,world!' * 83 + 'ł' + '..' + '\n').encode()
    block = line * 1024
    for _ in range((1 << 30) // len(block)):
        f.write(block)
PY
"$CLI" export "$GW_ROOT/docs/examples/hello.gwp" -o "$dir/hello.qeb" 2>/dev/null

export QT_QPA_PLATFORM=offscreen
peak_kb() {
    { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null || true; } | tail -1
}
base=$(peak_kb "$CLI" --version)
echo "start-up footprint: $base kB"
status=0
for command in "info $dir/big.qeb" "extract $dir/dense.bin --list" \
    "extract $dir/dense.bin --list --json" "fit $dir/hello.qeb $dir/big.txt" \
    "render $dir/hello.qeb --text-file $dir/big.txt -o $dir/big.png" \
    "render $dir/hello.qeb --text-file /dev/zero -o $dir/zero.png" \
    "to-c $dir/dense.bin -o -"; do
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    kb=$(peak_kb "$CLI" $command)
    ms=$((($(date +%s%N) - start) / 1000000))
    echo "glyphwright-cli ${command//$dir\//}: peak $kb kB (+$((kb - base)) kB), ${ms} ms"
    [ $((kb - base)) -le 16384 ] || status=1
done
# An endless text: fit reports what it finds as it reads, so it runs until stopped.
kb=$(peak_kb timeout 20 "$CLI" fit "$dir/hello.qeb" /dev/zero)
echo "glyphwright-cli fit hello.qeb /dev/zero, stopped after 20 s: peak $kb kB (+$((kb - base)) kB)"
[ $((kb - base)) -le 16384 ] || status=1
exit "$status"
