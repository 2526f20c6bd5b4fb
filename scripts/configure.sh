#!/usr/bin/env bash
# Configures a Release build tree (once) and builds it with all cores.
# usage: configure.sh [build-dir [extra cmake options...]]
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:-build}
shift || true
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build "$dir" --parallel "$(nproc)"
