#!/usr/bin/env bash
# The program started again and again under plain "xvfb-run -a", the usual
# way to run a GUI program headless, while two CPU-bound processes keep the
# machine busy. xvfb-run starts Xvfb without -noreset: the server resets
# whenever its last client leaves, and a client that connects during the
# reset is refused. Each start must reach the window and end with exit code
# 0 when the window is closed; none may be aborted ("could not connect to
# display", SIGABRT).
#
#   tests/e2e/xvfb_run_test.sh path/to/power-angle [STARTS]
#
# Each start runs this script again under xvfb-run ("--one"), which starts
# the program alone on the new server, and only once the program holds its
# own X connection starts openbox, waits for Form1 and closes it with Alt+F4:
# a client of the test's own that came earlier would keep the server from
# resetting and hide the fault.
set -uo pipefail

here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"

# Whether process $1 is past its display check and Qt has connected (or is
# connecting): it has loaded Qt's X11 platform plugin, which it does only
# after the check, and has a socket open. Read from /proc, so that the test
# itself is no client of the server yet.
holds_qt_x_connection() {
  grep -q 'libQt6XcbQpa' "/proc/$1/maps" 2>/dev/null &&
    find "/proc/$1/fd" -lname 'socket:*' 2>/dev/null | grep -q .
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
connected_or_ended() { process_ended "$1" || holds_qt_x_connection "$1"; }

# run_one PROGRAM RESULT: one start on the display xvfb-run made; writes the
# program's exit code, or a word for what went wrong, to RESULT.
run_one() {
  local program=$1 result=$2 window status
  echo started >"$result"
  env LC_ALL=C.UTF-8 LANG=C.UTF-8 "$program" </dev/null &
  program_pid=$!
  if ! x_session_wait 60 connected_or_ended "$program_pid"; then
    echo "no-connection" >"$result"
    return
  fi
  # A connection refused by a resetting server ends the program at once.
  sleep 0.5
  if process_ended "$program_pid"; then
    status=0
    wait "$program_pid" || status=$?
    echo "$status" >"$result"
    return
  fi
  # openbox, started after the window, leaves it inactive: activate it.
  openbox >/dev/null 2>&1 &
  openbox_pid=$!
  if ! x_session_await 20 "openbox" wm_running ||
    ! x_session_await 20 "the window Form1" x_window_find '^Form1$'; then
    echo "no-window" >"$result"
    return
  fi
  window=$(x_window_find '^Form1$')
  xdotool windowactivate "$window" 2>/dev/null
  if ! x_session_await 10 "Form1 to be active" x_window_active "$window"; then
    echo "inactive-window" >"$result"
    return
  fi
  # On a loaded machine the window manager can take a key before it has
  # given the window the focus, and close nothing: ask again. The window is
  # the only one, so a second request can close nothing else.
  # Now and then, on a busy machine, openbox is gone by then (its root
  # window properties with it) and nothing takes the key: start it again.
  local tries
  for tries in 1 2 3; do
    if ! wm_running; then
      echo "openbox had ended (status $(wait "$openbox_pid"; echo $?)); started again" >&2
      openbox >/dev/null 2>&1 &
      openbox_pid=$!
      x_session_await 20 "openbox" wm_running || continue
      xdotool windowactivate "$window" 2>/dev/null
      x_session_await 10 "Form1 to be active" x_window_active "$window" || continue
    fi
    xdotool key alt+F4
    x_session_wait 10 process_ended "$program_pid" && break
  done
  if ! process_ended "$program_pid"; then
    echo "still-running after $tries requests to close" >"$result"
    return
  fi
  status=0
  wait "$program_pid" || status=$?
  echo "$status" >"$result"
}

# Stops what run_one started and left running, by process id.
program_pid="" openbox_pid=""
stop_started() {
  local pid
  for pid in "$program_pid" "$openbox_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
}

if [ "${1:-}" = "--one" ]; then
  trap stop_started EXIT
  run_one "$2" "$3"
  exit 0
fi

program=$(readlink -f "$1")
starts=${2:-50}
x_session_require xvfb-run xauth openbox xdotool xprop || exit 1
work=$(mktemp -d)
busy_pids=()
cleanup() {
  local pid
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# Two CPU-bound processes, bounded by the test's time limit should the test
# be killed before it stops them.
for _ in 1 2; do
  timeout 600 sh -c 'while :; do :; done' &
  busy_pids+=($!)
done

aborted=0 failed=0
for ((i = 1; i <= starts; i++)); do
  result=$work/result-$i
  log=$work/log-$i
  # xvfb-run -a can lose a free display to an Xvfb started at the same
  # moment elsewhere; then the program never started, and the start is tried
  # again.
  for _ in 1 2 3; do
    rm -f "$result"
    xvfb-run -a "$here/xvfb_run_test.sh" --one "$program" "$result" >"$log" 2>&1
    [ -e "$result" ] && break
  done
  outcome=$(cat "$result" 2>/dev/null || echo "xvfb-run did not start the program")
  if [ "$outcome" = 0 ]; then
    continue
  elif [ "$outcome" = 134 ] || grep -q 'could not connect to display' "$log"; then
    aborted=$((aborted + 1))
    echo "start $i: aborted ($outcome)"
  else
    failed=$((failed + 1))
    echo "start $i: $outcome"
  fi
  sed 's/^/  /' "$log"
done

echo "$starts starts under xvfb-run -a: $aborted aborted, $failed failed otherwise"
[ "$aborted" -eq 0 ] && [ "$failed" -eq 0 ]
