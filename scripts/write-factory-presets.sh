#!/usr/bin/env bash
# Rewrites resources/presets/factoryNN.preset from the table in
# resources/presets/FactoryPresetWriter.cpp. usage: write-factory-presets.sh [build tree, default build-presets]
set -euo pipefail
cd "$(dirname "$0")/.."

tree=${1:-build-presets}
cmake --build "$tree" --target halvern_preset_writer
"$tree/presets/halvern_preset_writer" resources/presets
