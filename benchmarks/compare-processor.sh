#!/usr/bin/env bash
# The processor benchmark of an earlier commit and of this checkout, side by
# side from one run. Both binaries are built from this checkout's benchmark
# source, so they time the same thing; the earlier commit is built in a
# temporary work tree that is removed afterwards. The two run in turn, in
# alternating order, pinned to one core, and the table gives each one's median
# time per block with the range over the rounds, and the speed-up of this
# checkout (earlier median / this median). On a shared machine, repeat it and
# compare the spreads before trusting a difference of a few percent.
#
# usage: benchmarks/compare-processor.sh <earlier-commit> [build-dir]
# environment: ROUNDS (default 9), CPU to pin to (default 2), JOBS for the
# builds (default 4), MIN_TIME per benchmark and round in seconds (default 0.3).
set -euo pipefail
cd "$(dirname "$0")/.."

base=${1:?usage: $0 <earlier-commit> [build-dir]}
build=${2:-build}
rounds=${ROUNDS:-9}
cpu=${CPU:-2}
jobs=${JOBS:-4}
min_time=${MIN_TIME:-0.3}

scratch=$(mktemp -d)
base_tree="$scratch/tree"
cleanup() {
    git worktree remove --force "$base_tree" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

build_benchmark() { # source-dir build-dir
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
    cmake --build "$2" --parallel "$jobs" --target processor_benchmark > /dev/null
}

git worktree add --detach --quiet "$base_tree" "$base"
cp benchmarks/ProcessorBenchmark.cpp "$base_tree/benchmarks/"
echo "building $base and this checkout ..." >&2
build_benchmark "$base_tree" "$base_tree/build"
build_benchmark . "$build"

declare -A binaries=([base]="$base_tree/build/benchmarks/processor_benchmark"
                     [this]="$build/benchmarks/processor_benchmark")
results="$scratch/results"
for ((round = 0; round < rounds; ++round)); do
    order=(base this)
    ((round % 2)) && order=(this base)
    for side in "${order[@]}"; do
        # CSV rows: "name",iterations,real_time,...; times in ns.
        taskset -c "$cpu" "${binaries[$side]}" --benchmark_filter=BM_ProcessorStereoFloat \
            --benchmark_min_time="$min_time" --benchmark_format=csv 2> /dev/null \
            | awk -F, -v side="$side" '$1 ~ /^"BM_/ { gsub(/"/, "", $1); print side, $1, $3 }' >> "$results"
    done
done

echo "processor, stereo float at 48 kHz; $rounds rounds alternated on cpu $cpu; us per block, median [min-max]"
printf '%-34s %-24s %-24s %s\n' benchmark "$base" "this checkout" speed-up
sort -k2,2V -k1,1 -k3,3g "$results" | awk '
    function flush() {
        if (name == "") return
        printf "%-34s %-24s %-24s %.2fx\n", name, summary("base"), summary("this"), median("base") / median("this")
        delete count; delete times
    }
    function median(side,   n) {
        n = count[side]
        return n % 2 ? times[side, (n + 1) / 2] : (times[side, n / 2] + times[side, n / 2 + 1]) / 2
    }
    function summary(side) {
        return sprintf("%.2f [%.2f-%.2f]", median(side) / 1000, times[side, 1] / 1000, times[side, count[side]] / 1000)
    }
    $2 != name { flush(); name = $2 }
    { times[$1, ++count[$1]] = $3 }
    END { flush() }'
