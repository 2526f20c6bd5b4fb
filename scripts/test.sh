#!/usr/bin/env bash
# Builds, then runs every test and the standard VST3 checkers on the bundle; then
# the whole suite and pluginval again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threading tests under ThreadSanitizer, and the
# fuzz targets for a bounded time. Fails when a test program outlives its run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every test of a tree on a virtual display (the editor in a host); a filter
# that matches no test fails.
run_tests() {
  local status=0
  ./scripts/virtual-display.sh \
    ctest --test-dir "$1" --output-on-failure --no-tests=error --parallel "$(nproc)" "${@:2}" || status=$?
  fail_on_leftover_processes "$1" || status=1
  return $status
}

# A process of the tree's programs still alive after its tests ended (a child
# forked by one that never went on) would take a core from every later step:
# it is ended, and the run fails.
fail_on_leftover_processes() {
  local tree leftovers=() link
  tree=$(cd "$1" && pwd)
  for link in /proc/[0-9]*/exe; do
    [[ $(readlink "$link" 2> /dev/null) == "$tree"/* ]] && leftovers+=("$(basename "$(dirname "$link")")")
  done
  [ ${#leftovers[@]} -eq 0 ] && return 0
  echo "test.sh: processes of the programs in $1 outlived their tests:" >&2
  ps -o pid,etime,args -p "$(IFS=,; echo "${leftovers[*]}")" >&2 || true
  kill -9 "${leftovers[@]}" 2> /dev/null || true
  return 1
}

# Steps that keep only part of the machine busy run beside others (a tree's
# bundle checks beside the next tree's build; the two last trees' builds side by
# side). start_beside NAME COMMAND... starts one as a process group of its own,
# which a failed run ends whole; finish_beside NAME waits for it, prints its
# output and fails when it failed.
declare -A beside=()
beside_output=$(mktemp -d)
end_steps_beside() {
  local pid
  for pid in "${beside[@]}"; do kill -- -"$pid" 2> /dev/null || true; done
  rm -rf "$beside_output"
}
trap end_steps_beside EXIT
start_beside() {
  local name=$1
  shift
  set -m
  "$@" > "$beside_output/$name" 2>&1 &
  beside[$name]=$!
  set +m
}
finish_beside() {
  local status=0
  wait "${beside[$1]}" || status=$?
  unset "beside[$1]"
  cat "$beside_output/$1"
  return $status
}

./scripts/configure.sh build
run_tests build
# The bundle through the standard VST3 checkers, where they are on PATH.
start_beside checks ./scripts/check-bundle.sh build

# Light optimisation keeps the sanitized trees quick to build and still fast
# enough to run the whole suite.
sanitized_flags=(-DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG"
                 -DHALVERN_BUILD_BENCHMARKS=OFF)

# Every test, the VST3 host's included; the sanitizers' findings fail the test
# that made them. This plug-in asks a silent server on loopback for updates,
# which the host stress run holds open, so that instances end while their
# check is under way.
./scripts/configure.sh build-asan -DHALVERN_SANITIZER=address,undefined "${sanitized_flags[@]}" \
  -DHALVERN_UPDATE_SERVER_HOST=127.0.0.1:47470 -DHALVERN_STRESS_UPDATE_PORT=47470 -DHALVERN_STRESS_SECONDS=30
finish_beside checks
sanitizer_options=(ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
                   UBSAN_OPTIONS="print_stacktrace=1")
(export "${sanitizer_options[@]}"; run_tests build-asan)
# Then the sanitized bundle through pluginval, with the same options.
start_beside checks env "${sanitizer_options[@]}" ./scripts/check-bundle.sh build-asan pluginval

# The tests that run the audio thread against another one: this tree builds
# them alone, in one program. It builds beside the fuzz tree: in each, the
# framework waits for the artwork and one long compile ends the build, which
# leaves most cores idle for a while.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVERN_SANITIZER=thread "${sanitized_flags[@]}" > /dev/null
start_beside threading-build cmake --build build-tsan --parallel "$(nproc)" --target threading_tests
./scripts/fuzz.sh build
finish_beside threading-build
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_tests build-tsan
finish_beside checks

# The host state chunk, preset loading, the favourites load, the update answer
# and the settings file under libFuzzer, 30 seconds each.
./scripts/fuzz.sh run 30
