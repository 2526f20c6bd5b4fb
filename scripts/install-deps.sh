#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Runs non-interactively; needs root (or sudo).
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ ccache
  juce-modules-source faust
  libgtest-dev libbenchmark-dev
  xvfb xauth xsettingsd fonts-inter
  clang libclang-rt-14-dev
  libcurl4-openssl-dev ca-certificates
  python3 openssl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
