#!/usr/bin/env bash
# End-to-end test of the program on Wayland, and of its choice between
# Wayland and X11:
# - In a Wayland-only session (WAYLAND_DISPLAY set, DISPLAY not) under
#   Weston's headless backend, the window is mapped with the program's app
#   id and its designed outer size, and a screenshot holds its pixels: the
#   panel colour over much of the window and nowhere else, and the top edge
#   of the chart's plot frame. Headless Weston has no input devices, so
#   nothing is typed; the program is ended by its process id.
# - Started by a compositor that hands it a connected socket
#   (WAYLAND_SOCKET, no WAYLAND_DISPLAY), the window is mapped too.
# - With WAYLAND_DISPLAY naming a compositor that is not there (and
#   XDG_SESSION_TYPE=wayland, which makes Qt try Wayland first) but an X
#   display that answers, the window shows on X11, and Qt never tries
#   Wayland.
# - Typed into on Wayland (Weston in a window on the X display, whose
#   keyboard xdotool drives), the plot command writes "1.bmp", which is the
#   chart on the screen, curve included.
#
#   tests/e2e/wayland_e2e.sh path/to/power-angle
set -euo pipefail

program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
# shellcheck source=../../scripts/wayland-session.sh
source "$here/../../scripts/wayland-session.sh"

x_session_require "${wl_session_tools[@]}" "${x_session_tools[@]}" convert compare perl || exit 1

app_id=io.github.power_angle.PowerAngle
panel_colour="srgb(212,208,200)"

# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"
e2e_extra_cleanup=wl_session_stop

# start COMMAND...: runs the program through COMMAND in the work directory
# (e2e_launch), with no platform chosen for Qt.
start() { e2e_launch "$work" env -u QT_QPA_PLATFORM "$@"; }

# count_colour IMAGE COLOUR: how many pixels of IMAGE have COLOUR.
count_colour() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}

# The window's content cut from a fresh screenshot, once the panel colour
# covers at least a quarter of it (the program may not have drawn its first
# frame when the window is mapped).
window_drawn() {
  wl_screenshot "$work/screen.png" || return 1
  convert "$work/screen.png" -crop "${cw}x$ch+$cx+$cy" +repage "$work/content.png" || return 1
  (($(count_colour "$work/content.png" "$panel_colour") * 4 >= cw * ch))
}

echo "--- Wayland only"
wl_session_start
start env -u DISPLAY "$program"
await 20 "the window Form1 on Wayland" wl_window_find "$program_pid" Form1
read -r x y w h cx cy cw ch found_id <<<"$(wl_window_find "$program_pid" Form1)"
echo "window at $x,$y ${w}x$h, content at $cx,$cy ${cw}x$ch"
check "app id" "$app_id" "$found_id"
check "outer size, decorations included" "988x492" "${w}x$h"
check "content inside the window" "yes" \
  "$( ((cx >= x && cy >= y && cx + cw <= x + w && cy + ch <= y + h && cw * ch > 0)) &&
    echo yes || echo no)"

await 10 "the window's pixels in a screenshot" window_drawn
panel=$(count_colour "$work/content.png" "$panel_colour")
echo "panel colour: $panel of $((cw * ch)) pixels of the content"
check "the panel colour is nowhere on the screen but in the window" "$panel" \
  "$(count_colour "$work/screen.png" "$panel_colour")"
# The plot frame's top edge is a black line 583 pixels long; no text comes
# near that.
longest=$(convert "$work/content.png" -colorspace gray -threshold 0 -negate \
  -scale "1x$ch!" -format "%[fx:round(maxima*$cw)]" info:)
echo "most black pixels in one row: $longest"
check "the chart's plot frame is drawn" "yes" "$( ((longest >= 500)) && echo yes || echo no)"

check "program still running" "running" \
  "$(kill -0 "$program_pid" 2>/dev/null && echo running || echo ended)"
kill "$program_pid"
await 10 "the program to end" process_ended "$program_pid"
program_pid=""

echo "--- a connection handed over in WAYLAND_SOCKET"
# perl connects to the compositor and leaves the socket open across exec, as
# a compositor that starts a client does.
# shellcheck disable=SC2016  # perl expands its own variables
start perl -MIO::Socket::UNIX -MFcntl -e '
  my $socket = IO::Socket::UNIX->new(Peer => shift) or die "connect: $!\n";
  fcntl($socket, F_SETFD, 0) or die "fcntl: $!\n";
  $ENV{WAYLAND_SOCKET} = fileno($socket);
  exec @ARGV or die "exec: $!\n";
' "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" env -u DISPLAY -u WAYLAND_DISPLAY "$program"
await 20 "the window Form1 on the handed-over connection" wl_window_find "$program_pid" Form1
check "window mapped through WAYLAND_SOCKET" "988x492" \
  "$(wl_window_find "$program_pid" Form1 | awk '{print $3 "x" $4}')"
e2e_stop_program
wl_session_stop

echo "--- no compositor, an X display"
x_session_start
echo "display $DISPLAY"
missing_runtime=$(mktemp -d "$work/runtime.XXXX")
start env XDG_RUNTIME_DIR="$missing_runtime" WAYLAND_DISPLAY=wayland-0 \
  XDG_SESSION_TYPE=wayland "$program"
await 20 "the window Form1 on X11" x_window_find '^Form1$'
check "Qt did not try Wayland" "" "$(grep -iE 'wayland|wl_display' "$work/program.log" || true)"
e2e_stop_program

echo "--- typing and a plot on Wayland"
wl_session_start x11
start env -u DISPLAY "$program"
await 20 "the window Form1 on Wayland" wl_window_find "$program_pid" Form1
read -r x y w h cx cy cw ch _ <<<"$(wl_window_find "$program_pid" Form1)"
# Weston gives the keyboard to the window as it maps it. "200" replaces the
# selected "100" in Uc; Tab on to Button2 (Eq, Xd, B, Button1, Memo1,
# Button2) and run it with Space: P = 450.
xdotool type --delay 60 '200'
keys Tab Tab Tab Tab Tab Tab space
x_session_wait 10 bmp_complete "$work/1.bmp" || true
check "1.bmp written to the current directory" "yes" \
  "$(yes_if bmp_complete "$work/1.bmp")"
if bmp_complete "$work/1.bmp"; then
  # Qt's Wayland screen has 32 bits per pixel.
  check "1.bmp header: BM, ${x_chart_width}x$x_chart_height, 32 bits" \
    "BM $x_chart_width $x_chart_height 32" \
    "$(head -c 2 "$work/1.bmp") $(od -An -tu4 --endian=little -j18 -N8 "$work/1.bmp" | xargs) $(od -An -tu2 --endian=little -j28 -N2 "$work/1.bmp" | xargs)"
  convert "$work/1.bmp" -crop "${x_chart_width}x200+0+0" +repage "$work/chart-top.png"
  check "the curve reaches the top 200 rows of 1.bmp" "yes" \
    "$( (($(count_colour "$work/chart-top.png" "srgb(0,128,0)") > 0)) && echo yes || echo no)"
  # The chart lies x_chart_left pixels into the content; how far down depends on how
  # far the panel has scrolled to show the focused control.
  found=""
  chart_on_screen() {
    wl_screenshot "$work/screen.png" || return 1
    convert "$work/screen.png" -crop "${x_chart_width}x$ch+$((cx + x_chart_left))+$cy" +repage "$work/column.png" ||
      return 1
    found=$(compare -metric AE -subimage-search "$work/column.png" "$work/chart-top.png" null: 2>&1)
    [[ $found == "0 @ 0,"* ]]
  }
  x_session_wait 5 chart_on_screen || true
  echo "1.bmp's top 200 rows in the chart's column of the content: $found"
  check "1.bmp equals the chart on the screen (differing pixels)" "0" "${found%% *}"
fi
e2e_stop_program
wl_session_stop

e2e_finish
