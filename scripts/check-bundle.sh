#!/usr/bin/env bash
# Checks the VST3 bundle of a build tree with the two standard checkers, each
# where it is found on PATH: Steinberg's vst3-validator (extensive tests) and
# pluginval at its strictest level, in a random order five times over, editor
# included. Their logs stay in BUILD-DIR/checks; their summary lines are printed.
# usage: check-bundle.sh BUILD-DIR [vst3-validator] [pluginval]   (default: both)
# A sanitized bundle is checked with its sanitizer's runtime loaded first and the
# sanitizers' options of the caller's environment. pluginval also takes its
# options from the environment: RANDOM_SEED=0x... repeats an order it printed.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:?usage: check-bundle.sh BUILD-DIR [vst3-validator] [pluginval]}
shift
checkers=("$@")
[ ${#checkers[@]} -gt 0 ] || checkers=(vst3-validator pluginval)

product="QV Halvern 470 Levelwright"
bundle="$PWD/$dir/processor/HalvernLevelwright_artefacts/Release/VST3/$product.vst3"
module="$bundle/Contents/x86_64-linux/$product.so"
logs="$dir/checks"
[ -f "$module" ] || { echo "check-bundle: no bundle built in $dir" >&2; exit 1; }
mkdir -p "$logs"

# g++ links a sanitized module to the AddressSanitizer runtime, which a host
# that is not sanitized must load before anything else (the UBSan runtime
# comes in with the module).
asan_runtime=$(ldd "$module" | awk '$1 ~ /^libasan\.so/ { print $3 }')
checker_environment=()
[ -z "$asan_runtime" ] || checker_environment=(LD_PRELOAD="$asan_runtime")

# The one program is unnamed, as it must be; the validator counts that as a
# failed test, and nothing else may fail.
validator_accepted="ERROR: Programlist 000->Program 000: has no name!!!"

run_validator() {
  local log="$logs/vst3-validator.log" status=0 errors
  env "${checker_environment[@]}" vst3-validator -e "$bundle" > "$log" 2>&1 || status=$?
  echo "== vst3-validator ($log)"
  grep -E '^(ERROR|SUMMARY: )|runtime error:' "$log" || true
  grep -E '^Result:' "$log" || echo "no result line; exit status $status"
  errors=$(grep -E '^ERROR' "$log" || true)
  # Its exit status on failed tests is 255; one from 129 to 254 means it was
  # killed by a signal, after the result or before.
  grep -qx 'Result: [0-9]* tests passed, 1 tests failed' "$log" && [ "$errors" = "$validator_accepted" ] \
    && ! { [ "$status" -gt 128 ] && [ "$status" -lt 255 ]; }
}

run_pluginval() {
  local log="$logs/pluginval.log" status=0
  ./scripts/virtual-display.sh env "${checker_environment[@]}" \
    pluginval --strictness-level 10 --repeat 5 --randomise --validate "$bundle" > "$log" 2>&1 || status=$?
  echo "== pluginval ($log)"
  grep -E '^(Random seed:|!!! |FAILED!!|ERROR: |SUMMARY: )|runtime error:' "$log" || true
  echo "$(grep -c '^Starting tests in:' "$log") test runs, $(grep -c '^FAILED!!' "$log") failed"
  grep -xE 'SUCCESS|FAILURE' "$log" | tail -n 1
  [ "$status" -eq 0 ] && [ "$(grep -v '^[[:space:]]*$' "$log" | tail -n 1)" = SUCCESS ]
}

failed=()
for checker in "${checkers[@]}"; do
  case $checker in
    vst3-validator) run=run_validator ;;
    pluginval) run=run_pluginval ;;
    *) echo "check-bundle: unknown checker $checker" >&2; exit 2 ;;
  esac
  if ! command -v "$checker" > /dev/null; then
    # CI runs every check or fails; elsewhere a missing checker is skipped.
    if [ "${CI:-}" = true ]; then
      echo "check-bundle: $checker not found on PATH" >&2
      exit 1
    fi
    echo "$checker not found on PATH: the bundle in $dir is not checked with it"
    continue
  fi
  "$run" || failed+=("$checker")
done
[ ${#failed[@]} -eq 0 ] || { echo "check-bundle: ${failed[*]} failed on the bundle in $dir"; exit 1; }
