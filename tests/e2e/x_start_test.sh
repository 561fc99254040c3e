#!/usr/bin/env bash
# The start on a live X display. Qt's own options and variables are checked
# before Qt takes them: a -display that does not answer while DISPLAY does,
# a platform Qt has no plugin for, a QT_SCALE_FACTOR out of range, each ends
# with exit code 1 and one line on stderr instead of an abort; a -display
# that answers while DISPLAY is not set opens the window there. And the
# window starts with the designed font files alone as on a desktop, with
# QT_QPA_PLATFORM not set: the first-frame tests, each case in a process of
# its own, on this display.
#
#   tests/e2e/x_start_test.sh path/to/power-angle path/to/app_first_frame_tests
set -euo pipefail

program=$(readlink -f "$1")
first_frame_tests=$(readlink -f "$2")
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"
x_session_require "${x_session_tools[@]}" || exit 1
# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"

x_session_start
live=$DISPLAY
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
echo "display $live"

# shellcheck disable=SC2053  # $2 is a pattern
matches() { [[ $1 == $2 ]]; }

# refused NAME MESSAGE VARIABLE=VALUE... -- ARGUMENT...: the program on the
# live display ends with exit code 1 and MESSAGE (a pattern) on stderr.
refused() {
  local name=$1 want="power-angle: $2"
  shift 2
  local -a variables=()
  while [ "$1" != "--" ]; do
    variables+=("$1")
    shift
  done
  shift
  local status=0
  env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u WAYLAND_DISPLAY DISPLAY="$live" "${variables[@]}" \
    timeout 60 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  check "$name: exit code" 1 "$status"
  check "$name: stderr" yes "$(yes_if matches "$(cat "$work/err")" "$want")"
  matches "$(cat "$work/err")" "$want" || echo "  stderr: $(cat "$work/err")"
}

refused "-display of no server, DISPLAY live" 'cannot open display ":65123"' -- -display :65123
refused "--platform nonsense" 'no Qt platform plugin "nonsense" (there are: *xcb*)' \
  -- --platform nonsense
refused "QT_QPA_PLATFORM=nonsense" 'no Qt platform plugin "nonsense" (there are: *xcb*)' \
  QT_QPA_PLATFORM=nonsense --
refused "QT_SCALE_FACTOR=-1" 'QT_SCALE_FACTOR "-1" is not a scale from 0.1 to 8' \
  QT_SCALE_FACTOR=-1 --

# The window on the display -display names, with DISPLAY not set; with a
# platform given, whose plugin the check looks for, and nothing on stderr
# (Qt warns when its first object was made on another thread than the
# application object).
e2e_launch "$work" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$program" --platform xcb -display "$live"
window=$(x_window_await_active Form1) || e2e_give_up
check "-display $live, DISPLAY not set: the window is there" yes "$(yes_if [ -n "$window" ])"
e2e_close_with_alt_f4
check "--platform xcb -display $live: nothing on stderr" "" "$(cat "$work/program.log")"

# Each first-frame case in a process of its own, as ctest runs them.
cases=$("$first_frame_tests" --gtest_list_tests | awk '/^[^ ]/ {suite = $1} /^  / {print suite $1}')
check "first-frame cases found" yes "$(yes_if [ -n "$cases" ])"
for name in $cases; do
  status=0
  env -u QT_QPA_PLATFORM -u FONTCONFIG_FILE DISPLAY="$live" POWER_ANGLE_AS_ON_A_DESKTOP=1 \
    "$first_frame_tests" --gtest_filter="$name" >"$work/case.log" 2>&1 || status=$?
  check "$name on X, QT_QPA_PLATFORM not set" 0 "$status"
  [ "$status" -eq 0 ] || cat "$work/case.log"
done

e2e_finish
