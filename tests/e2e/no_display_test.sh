#!/usr/bin/env bash
# Without a display that answers, Wayland or X11, with a platform Qt has no
# plugin for, or a screen scale it cannot draw at, the program says why in
# one line on stderr and ends with exit code 1, instead of being aborted by
# Qt or waiting for ever; a display server that takes the connection and
# never answers counts as not answering after 5 s.
#
#   tests/e2e/no_display_test.sh path/to/power-angle
set -uo pipefail
program=$1
work=$(mktemp -d)
# A runtime directory with no compositor's socket in it, and an X display
# number no server has.
runtime=$work/runtime
mkdir -m 700 "$runtime"
no_x=":65123"
# The socket a compositor that has ended leaves behind: nobody listens.
perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => shift, Listen => 1) or die "$!\n"' \
  "$runtime/wayland-gone" || exit 1

# Display servers that take a connection and never answer: a listening
# socket nobody reads, for Wayland in the runtime directory and for X as the
# socket of a display number the test takes for itself (its lock file, as
# an X server takes one, keeps any other server off it).
listeners=()
silent_x=""
cleanup() {
  local pid
  for pid in "${listeners[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${listeners[@]}"; do wait "$pid" 2>/dev/null; done
  if [ -n "$silent_x" ]; then rm -f "/tmp/.X11-unix/X$silent_x" "/tmp/.X$silent_x-lock"; fi
  rm -rf "$work"
}
trap cleanup EXIT
listen() {  # listen SOCKET: a socket that accepts and never answers, for 120 s
  perl -MIO::Socket::UNIX -e \
    'my $s = IO::Socket::UNIX->new(Local => shift, Listen => 5) or die "$!\n"; sleep 120' "$1" &
  listeners+=($!)
}
listen "$runtime/wayland-silent"
mkdir -p /tmp/.X11-unix
for number in $(seq 64100 64199); do
  # Free: no lock, no socket file and no abstract socket of that number.
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
  grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix && continue
  (set -o noclobber && printf '%10d\n' $$ >"/tmp/.X$number-lock") 2>/dev/null || continue
  silent_x=$number
  break
done
[ -n "$silent_x" ] || { echo "FAILED: no free X display number from 64100 to 64199"; exit 1; }
listen "/tmp/.X11-unix/X$silent_x"
for _ in $(seq 50); do
  [ -S "$runtime/wayland-silent" ] && [ -S "/tmp/.X11-unix/X$silent_x" ] && break
  sleep 0.1
done

failures=0
# case_ NAME EXPECTED_MESSAGE VARIABLE=VALUE... [-- ARGUMENT...]: the
# program started with only these of the display variables set, and the
# arguments; the message is a pattern ("*" for any text).
case_() {
  local name=$1 want="power-angle: $2"
  shift 2
  local -a variables=() arguments=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    variables+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  arguments=("$@")
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
    -u QT_SCALE_FACTOR "${variables[@]}" timeout 60 "$program" "${arguments[@]}" \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  # shellcheck disable=SC2053  # the expected message is a pattern
  if [ "$status" -ne 1 ] || [[ "$(cat "$work/err")" != $want ]] || [ -s "$work/out" ]; then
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

# What Qt takes: -display before DISPLAY, -platform before QT_QPA_PLATFORM.
case_ "-display, DISPLAY unset" "cannot open display \"$no_x\"" -- -display "$no_x"
case_ "--display before DISPLAY" "cannot open display \"$no_x\"" DISPLAY=":65124" -- --display "$no_x"
case_ "-platform xcb with -display" "cannot open display \"$no_x\"" -- -platform xcb -display "$no_x"
case_ "QT_QPA_PLATFORM=xcb is tried too" "cannot open display \"$no_x\"" \
  QT_QPA_PLATFORM=xcb DISPLAY="$no_x"
case_ "QT_QPA_PLATFORM, a list of two" \
  "cannot connect to Wayland display \"wayland-0\"; cannot open display \"$no_x\"" \
  QT_QPA_PLATFORM="wayland;xcb:foo" XDG_RUNTIME_DIR="$runtime" DISPLAY="$no_x"
plugins='(there are: *offscreen*xcb*)'
case_ "-platform with no plugin" "no Qt platform plugin \"nonsense\" $plugins" -- -platform nonsense
case_ "QT_QPA_PLATFORM with no plugin" "no Qt platform plugin \"nonsense\" $plugins" \
  QT_QPA_PLATFORM=nonsense
case_ "--platform before QT_QPA_PLATFORM" "no Qt platform plugin \"nonsense\" $plugins" \
  QT_QPA_PLATFORM=offscreen -- --platform nonsense
case_ "an empty -platform" 'no Qt platform plugin ""' -- -platform ""

echo "# servers that never answer (5 s each)"
case_ "an X server that never answers" \
  "cannot open display \":$silent_x\" (no answer within 5 s)" DISPLAY=":$silent_x"
case_ "a compositor that never answers" \
  'cannot connect to Wayland display "wayland-silent" (no answer within 5 s); DISPLAY is not set' \
  XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-silent

for factor in -1 0 0.09 8.5 nan inf 1e308; do
  case_ "QT_SCALE_FACTOR=$factor" "QT_SCALE_FACTOR \"$factor\" is not a scale from 0.1 to 8" \
    QT_SCALE_FACTOR="$factor" DISPLAY="$no_x"
done

[ "$failures" -eq 0 ] || exit 1
echo "all no-display checks passed"
