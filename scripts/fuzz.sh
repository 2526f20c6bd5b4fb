#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them side by side for a bounded
# time, each on a copy of its seed corpus; or only builds them, or only runs
# what was built. usage: fuzz.sh [build | run] [seconds, default 60]
# Light optimisation; the generated models compile without UndefinedBehavior-
# Sanitizer, whose checks on them alone take clang twenty minutes (the gcc
# sanitized tree runs every model test under it).
set -euo pipefail
cd "$(dirname "$0")/.."

build=true run=true
case ${1:-} in
  build) run=false; shift ;;
  run) build=false; shift ;;
esac
seconds=${1:-60}
# target:corpus folder under fuzz/corpus
targets=(state_fuzzer:state preset_fuzzer:preset favourites_fuzzer:favourites update_answer_fuzzer:update_answer settings_fuzzer:settings)

if $build; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DHALVERN_SANITIZER=fuzzer-no-link,address,undefined -DHALVERN_UNCHECKED_MODELS=ON \
    -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DHALVERN_BUILD_TESTS=OFF -DHALVERN_BUILD_BENCHMARKS=OFF -DHALVERN_BUILD_FUZZERS=ON > /dev/null
  # Only the fuzz targets: the sanitized plug-in module itself would not link.
  cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]%%:*}"
fi
$run || exit 0

# Each corpus grows in a scratch folder, with a data folder of its own, and
# each target runs there, so that nothing it writes lands in the checkout;
# findings stay in build-fuzz/artifacts.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$PWD artifacts=$PWD/build-fuzz/artifacts
mkdir -p "$artifacts"
pids=()
for entry in "${targets[@]}"; do
  target=${entry%%:*} corpus=${entry##*:}
  mkdir -p "$work/$target/corpus" "$work/$target/data-home"
  cp "fuzz/corpus/$corpus"/* "$work/$target/corpus/"
  # The update check says on standard error why it refuses an answer, which
  # would bury the fuzzer's own report.
  quiet=()
  [[ $target == update_answer_fuzzer ]] && quiet=(-close_fd_mask=2)
  (cd "$work/$target" && XDG_DATA_HOME="$work/$target/data-home" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    exec "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "${quiet[@]}" \
      -artifact_prefix="$artifacts/$target-" corpus) > "build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]%%:*}
  wait "${pids[$i]}" || status=$?
  echo "== $target"
  # Every target's report, even one with no such line.
  grep -E '^(==[0-9]+==ERROR|SUMMARY|    #[0-9]+ )|stat::(number_of_executed_units|peak_rss_mb)|Test unit written' \
    "build-fuzz/$target.log" | head -40 || true
done
exit $status
