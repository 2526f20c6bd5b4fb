#!/usr/bin/env bash
# Runs a command on a virtual display of its own, with an X settings manager
# that names the desktop theme and scale. Without one, every copy of the
# framework (a test program's, the plug-in's inside a host) asks gsettings for
# them in a child process: a fork while other threads run, after which the
# child allocates before it starts gsettings; under AddressSanitizer that child
# can wait for ever on an allocator lock that another thread held at the fork.
# Each call starts an X server of its own, which picks a free display number
# itself, so that calls side by side (a test that needs the window focus, a
# checker beside a test run) never share a display or take the same number.
# usage: virtual-display.sh COMMAND [ARGUMENTS...]
set -euo pipefail

scratch=$(mktemp -d)
server='' manager=''
end_display() {
  local process
  for process in $manager $server; do kill "$process" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$scratch"
}
trap end_display EXIT
trap 'exit 143' TERM INT HUP

# Waits until the file holds a line matching the pattern, while the process lives.
wait_for_line() {
  for _ in $(seq 200); do
    grep -q "$2" "$1" 2> /dev/null && return 0
    kill -0 "$3" 2> /dev/null || break
    sleep 0.05
  done
  echo "virtual-display: $4" >&2
  cat "$5" >&2
  return 1
}

# Only clients with the cookie may connect, as with xvfb-run; the server takes
# every cookie of the file, whatever display it names.
export XAUTHORITY=$scratch/authority
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q add :0 . "$cookie" 2> /dev/null
# The server writes its display number once it takes connections.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 2560x1440x24 \
  3> "$scratch/display" > "$scratch/server.log" 2>&1 &
server=$!
wait_for_line "$scratch/display" '^[0-9][0-9]*$' "$server" "no X server" "$scratch/server.log"
DISPLAY=:$(cat "$scratch/display")
export DISPLAY
xauth -q add "$DISPLAY" . "$cookie" 2> /dev/null

printf 'Net/ThemeName "Adwaita"\nGdk/WindowScalingFactor 1\n' > "$scratch/xsettingsd.conf"
xsettingsd -c "$scratch/xsettingsd.conf" > "$scratch/settings.log" 2>&1 &
manager=$!
# The framework reads the settings once, when it first opens the display.
wait_for_line "$scratch/settings.log" 'Took ownership of selection' "$manager" "no X settings manager" \
  "$scratch/settings.log"
"$@"
