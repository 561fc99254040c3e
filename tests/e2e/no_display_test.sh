#!/usr/bin/env bash
# Without a display that answers, Wayland or X11, the program says why in
# one line on stderr and ends with exit code 1, instead of being aborted by
# Qt.
#
#   tests/e2e/no_display_test.sh path/to/power-angle
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A runtime directory with no compositor's socket in it, and an X display
# number no server has.
runtime=$work/runtime
mkdir -m 700 "$runtime"
no_x=":65123"
# The socket a compositor that has ended leaves behind: nobody listens.
perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => shift, Listen => 1) or die "$!\n"' \
  "$runtime/wayland-gone" || exit 1

failures=0
# case_ NAME EXPECTED_MESSAGE VARIABLE=VALUE...: the program started with
# only these of the display variables set.
case_() {
  local name=$1 want="power-angle: $2"
  shift 2
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
    "$@" "$program" >"$work/out" 2>"$work/err" </dev/null || status=$?
  if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$want" ] || [ -s "$work/out" ]; then
    echo "FAILED: $name"
    echo "  exit code $status (expected 1)"
    echo "  stderr:   $(printf '%q' "$(cat "$work/err")")"
    echo "  expected: $(printf '%q' "$want")"
    failures=$((failures + 1))
  else
    echo "ok: $name: $(cat "$work/err")"
  fi
}

case_ "nothing set" 'no display (DISPLAY is not set)'
case_ "an X display that does not answer" "cannot open display \"$no_x\"" DISPLAY="$no_x"
case_ "a Wayland socket that does not exist, DISPLAY unset" \
  'cannot connect to Wayland display "wayland-7"; DISPLAY is not set' \
  XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-7
case_ "a Wayland socket nobody listens on" \
  'cannot connect to Wayland display "wayland-gone"; DISPLAY is not set' \
  XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-gone
case_ "an absolute Wayland socket path that does not exist" \
  "cannot connect to Wayland display \"$runtime/wayland-7\"; DISPLAY is not set" \
  WAYLAND_DISPLAY="$runtime/wayland-7"
case_ "neither a compositor nor an X server answers" \
  "cannot connect to Wayland display \"wayland-7\"; cannot open display \"$no_x\"" \
  XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-7 DISPLAY="$no_x"
case_ "a relative Wayland name without XDG_RUNTIME_DIR" \
  'cannot connect to Wayland display "wayland-0" (XDG_RUNTIME_DIR is not set); DISPLAY is not set' \
  WAYLAND_DISPLAY=wayland-0
case_ "a relative Wayland name in a relative XDG_RUNTIME_DIR" \
  'cannot connect to Wayland display "wayland-0" (XDG_RUNTIME_DIR is not an absolute path); DISPLAY is not set' \
  XDG_RUNTIME_DIR=runtime WAYLAND_DISPLAY=wayland-0
case_ "a handed-over WAYLAND_SOCKET that is not open" \
  'WAYLAND_SOCKET "77" is not an open socket; DISPLAY is not set' WAYLAND_SOCKET=77

[ "$failures" -eq 0 ] || exit 1
echo "all no-display checks passed"
