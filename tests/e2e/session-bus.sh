# shellcheck shell=bash
# A desktop session bus of the test's own, for the tests that read the
# program through the accessibility tree (AT-SPI) or run a screen reader;
# sourced after e2e-lib.sh. Nothing of the user's is read or changed: HOME
# and the XDG folders are the test's own, GSettings stays in memory.
#
#   session_bus_home     HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME
#                        and XDG_RUNTIME_DIR in $work, and no bus of the
#                        user's in the environment; call it first
#   session_bus_marker   "POWER_ANGLE_BUS_TEST=$work": a variable every
#                        process of the session carries, given to `env`
#                        for each one the test starts; the bus passes it to
#                        the services it starts (the AT-SPI bus launcher,
#                        which starts the AT-SPI registry)
#   session_bus_start    starts the session bus on a socket in $work and
#                        exports DBUS_SESSION_BUS_ADDRESS
#   session_bus_end      stops the bus; what it started ends with it
#   session_bus_reap     waits 10 s for every marked process to end, then
#                        kills what is left
#   marked_processes     the ids of the running processes with the marker
#   stop_pid PID         ends a process of the test's own and reaps it
#
# A test sets e2e_extra_cleanup to a function that ends what it started
# and then calls session_bus_end and session_bus_reap.

# shellcheck disable=SC2154  # work: e2e-lib.sh's scratch directory
session_bus_marker="POWER_ANGLE_BUS_TEST=$work"
session_bus_pid=""

session_bus_home() {
  export HOME=$work/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # GSettings (the AT-SPI launcher's, a screen reader's) in memory, not in
  # a dconf file.
  export GSETTINGS_BACKEND=memory
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS WAYLAND_DISPLAY
}

# The process ids of the running processes that carry the marker (grep
# itself does not: the marker is never exported).
marked_processes() {
  grep -lzxF -- "$session_bus_marker" /proc/[0-9]*/environ 2>/dev/null |
    sed 's|^/proc/\([0-9]*\)/environ$|\1|' || true
}
no_marked_processes() { [ -z "$(marked_processes)" ]; }

stop_pid() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  if ! x_session_wait 10 process_ended "$1"; then kill -KILL "$1" 2>/dev/null || true; fi
  wait "$1" 2>/dev/null || true
}

session_bus_start() {
  rm -f "$work/bus" "$work/bus-address"
  env "$session_bus_marker" dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$work/bus" --print-address=3 3>"$work/bus-address" \
    >"$work/bus.log" 2>&1 &
  session_bus_pid=$!
  await 20 "the session bus" test -s "$work/bus-address"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

session_bus_end() {
  stop_pid "$session_bus_pid"
  session_bus_pid=""
}

session_bus_reap() {
  if ! x_session_wait 10 no_marked_processes; then
    local pid
    for pid in $(marked_processes); do kill -KILL "$pid" 2>/dev/null || true; done
  fi
}
