#!/usr/bin/env bash
# Builds, then runs every test and the standard VST3 checkers on the bundle; then
# the whole suite and pluginval again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threading tests under ThreadSanitizer, and the
# fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

# One virtual display for the tests that open windows (the editor in a host).
run_tests() {
  xvfb-run -a -s "-screen 0 2560x1440x24" \
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" "${@:2}"
}

./scripts/configure.sh build
run_tests build
# The bundle through the standard VST3 checkers, where they are on PATH.
./scripts/check-bundle.sh build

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
# Then the sanitized bundle through pluginval, with the same options.
(
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1"
  run_tests build-asan
  ./scripts/check-bundle.sh build-asan pluginval
)

# The tests that run the audio thread against another one; only their programs
# are built.
threading_tests=(dsp_tests processor_tests)
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVERN_SANITIZER=thread -DHALVERN_BUILD_PLUGIN=ON \
  "${sanitized_flags[@]}" > /dev/null
cmake --build build-tsan --parallel "$(nproc)" --target "${threading_tests[@]}"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  run_tests build-tsan -R '^(DspEngine|ProcessorThreads|Concurrency)\.'

# The host state chunk, preset loading and the favourites load under
# libFuzzer, 30 seconds each.
./scripts/fuzz.sh 30
