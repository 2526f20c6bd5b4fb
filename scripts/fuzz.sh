#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time on a copy
# of its seed corpus. usage: fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DHALVERN_SANITIZER=fuzzer-no-link,address,undefined \
  -DHALVERN_BUILD_TESTS=OFF -DHALVERN_BUILD_BENCHMARKS=OFF -DHALVERN_BUILD_FUZZERS=ON > /dev/null
# Only the fuzz target: the sanitized plug-in module itself would not link.
cmake --build build-fuzz --parallel "$(nproc)" --target state_fuzzer

# The corpus grows in a scratch folder; findings stay in build-fuzz/artifacts.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/data-home" build-fuzz/artifacts
cp fuzz/corpus/state/* "$work/corpus/"
status=0
XDG_DATA_HOME="$work/data-home" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ./build-fuzz/fuzz/state_fuzzer -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/" "$work/corpus" > build-fuzz/fuzz.log 2>&1 || status=$?
grep -E '^(==[0-9]+==ERROR|SUMMARY|    #[0-9]+ )|stat::|Test unit written' build-fuzz/fuzz.log | head -40
exit $status
