#!/usr/bin/env bash
# Runs a command on a virtual display of its own, with an X settings manager
# that names the desktop theme and scale. Without one, every copy of the
# framework (a test program's, the plug-in's inside a host) asks gsettings for
# them in a child process: a fork while other threads run, after which the
# child allocates before it starts gsettings; under AddressSanitizer that child
# can wait for ever on an allocator lock that another thread held at the fork.
# usage: virtual-display.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [ -z "${HALVERN_VIRTUAL_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 2560x1440x24" env HALVERN_VIRTUAL_DISPLAY=1 "$0" "$@"
fi

settings=$(mktemp -d)
printf 'Net/ThemeName "Adwaita"\nGdk/WindowScalingFactor 1\n' > "$settings/xsettingsd.conf"
xsettingsd -c "$settings/xsettingsd.conf" > "$settings/log" 2>&1 &
manager=$!
trap 'kill "$manager" 2> /dev/null || true; rm -rf "$settings"' EXIT
# The framework reads the settings once, when it first opens the display.
for _ in $(seq 100); do
  grep -q 'Took ownership of selection' "$settings/log" && break
  kill -0 "$manager" 2> /dev/null || { cat "$settings/log" >&2; exit 1; }
  sleep 0.05
done
grep -q 'Took ownership of selection' "$settings/log" || { echo "virtual-display: no X settings manager" >&2; exit 1; }
"$@"
