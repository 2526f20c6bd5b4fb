#!/usr/bin/env bash
# Configures a Release build tree and builds it with all cores.
# usage: configure.sh [build-dir [extra cmake options...]]
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" > /dev/null
cmake --build "$dir" --parallel "$(nproc)"
