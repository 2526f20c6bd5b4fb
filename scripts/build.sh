#!/usr/bin/env bash
# Builds the plug-in and everything beside it, then installs what hosts load.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/configure.sh
cmake --install build
