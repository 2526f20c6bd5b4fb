#!/usr/bin/env bash
# Builds, then runs every test; then the engine's tests again under ThreadSanitizer,
# and the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/configure.sh build
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

./scripts/configure.sh build-tsan -DHALVERN_SANITIZER=thread -DHALVERN_BUILD_BENCHMARKS=OFF -DHALVERN_BUILD_PLUGIN=OFF
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" -R '^DspEngine\.'

# The host state chunk under libFuzzer, for a bounded time.
./scripts/fuzz.sh 60
