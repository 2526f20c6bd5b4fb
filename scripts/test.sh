#!/usr/bin/env bash
# Builds, then runs every test; then the engine's tests again under ThreadSanitizer,
# and the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/configure.sh build
# One virtual display for the tests that open windows (the editor in a host).
xvfb-run -a -s "-screen 0 2560x1440x24" \
  ctest --test-dir build --output-on-failure --parallel "$(nproc)"

./scripts/configure.sh build-tsan -DHALVERN_SANITIZER=thread -DHALVERN_BUILD_BENCHMARKS=OFF -DHALVERN_BUILD_PLUGIN=OFF
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" -R '^DspEngine\.'

# The host state chunk, preset loading and the favourites load under
# libFuzzer, 30 seconds each.
./scripts/fuzz.sh 30
