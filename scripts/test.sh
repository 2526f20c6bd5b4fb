#!/usr/bin/env bash
# Builds, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/configure.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
