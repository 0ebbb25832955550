#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined sanitizers) in build-fuzz and
# runs each from its seed corpus. With no argument every target runs 100,000 iterations;
# `fuzz.sh RUNS` sets another count; `fuzz.sh --ctest` runs the short bounded runs of ctest.
# Crashes are saved under build-fuzz/fuzz/artifacts/. Exits non-zero on any crash, hang,
# leak or sanitizer report.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

BUILD="${GW_FUZZ_BUILD:-$GW_ROOT/build-fuzz}"
MODE="${1:-100000}"

gw_install_packages
# libFuzzer's runtime comes with clang's runtime libraries.
if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi

CC=clang CXX=clang++ cmake -S "$GW_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGW_FUZZ=ON -DGW_BUILD_TESTS=OFF -DGW_BUILD_BENCH=OFF -DGW_WERROR=ON
cmake --build "$BUILD" -j "$(nproc)" --target fuzz_all

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

if [ "$MODE" = "--ctest" ]; then
    ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
    exit
fi

FUZZ="$BUILD/fuzz"
"$FUZZ/fuzz_seeds" "$FUZZ/corpus"
mkdir -p "$FUZZ/artifacts" "$FUZZ/logs"
targets=()
for src in "$GW_ROOT"/fuzz/fuzz_*.cpp; do
    name="$(basename "$src" .cpp)"
    [ "$name" = fuzz_seeds ] || targets+=("$name")
done

# All targets at once, each on its own core.
pids=()
for t in "${targets[@]}"; do
    "$FUZZ/$t" -runs="$MODE" -seed=1 -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$FUZZ/artifacts/$t-" "$FUZZ/corpus/$t" >"$FUZZ/logs/$t.log" 2>&1 &
    pids+=($!)
done
passed=0
failed=0
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    if wait "${pids[$i]}"; then
        passed=$((passed + 1))
        echo "$t: $(grep -E '^Done' "$FUZZ/logs/$t.log" || echo done)"
    else
        failed=$((failed + 1))
        echo "$t: FAILED, see $FUZZ/logs/$t.log"
        grep -E 'ERROR|SUMMARY|fuzz/.*\.cpp:[0-9]+:' "$FUZZ/logs/$t.log" | head -5 || true
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
