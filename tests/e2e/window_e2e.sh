#!/usr/bin/env bash
# End-to-end test of the real program: started under Xvfb with openbox,
# driven with xdotool as a person would (typing, Tab, Enter, Space, a mouse
# click, Ctrl+C), Memo1 read back through the clipboard, the window closed
# with Alt+F4; the program must end with exit code 0.
#
#   tests/e2e/window_e2e.sh path/to/power-angle
#
# POWER_ANGLE_DISPLAY=:N picks the X display; otherwise Xvfb takes a free one.
set -euo pipefail

program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"

work=$(mktemp -d)
program_pid=""
cleanup() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -s "$work/program.log" ]; then
    echo "program output:"
    cat "$work/program.log"
  fi
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  x_session_stop
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    echo "  expected: $(printf '%q' "$2")"
    echo "  actual:   $(printf '%q' "$3")"
    failures=$((failures + 1))
  fi
}

# The clipboard after COMMAND..., with a marker put there first so that a
# copy that did not happen cannot pass for an old one.
clipboard_after() {
  printf 'marker' | xclip -selection clipboard -i
  x_session_wait 5 sh -c '[ "$(xclip -selection clipboard -o)" = marker ]'
  "$@"
  x_session_wait 5 sh -c '[ "$(xclip -selection clipboard -o)" != marker ]' || true
  xclip -selection clipboard -o 2>/dev/null || true
}

keys() { xdotool key --delay 60 "$@"; sleep 0.2; }

for tool in Xvfb openbox xdotool xclip xprop xwininfo xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

x_session_start
echo "display $DISPLAY"

# A known locale: "." as the decimal separator.
(cd "$work" && exec env LC_ALL=C.UTF-8 LANG=C.UTF-8 "$program" >"$work/program.log" 2>&1) &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1)
x_session_wait 10 sh -c "xdotool getactivewindow | grep -qx $window"
sleep 0.5

# The designed outer geometry, frame included.
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
read -r fl fr ft fb < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
check "outer geometry" "198,120 988x492" "$((x - fl)),$((y - ft)) $((w + fl + fr))x$((h + ft + fb))"
check "window title" '_NET_WM_NAME(UTF8_STRING) = "Form1"' "$(xprop -id "$window" _NET_WM_NAME)"
check "window class" 'WM_CLASS(STRING) = "power-angle", "power-angle"' \
  "$(xprop -id "$window" WM_CLASS)"

# The focus starts in Uc with "100" selected: typing replaces it.
xdotool type --delay 60 '200'
# Tab to Button1 and run it with Enter; then click it with the mouse.
keys Tab Tab Tab Tab Return
xdotool mousemove --window "$window" $((392 + 148)) $((32 + 20)) click 1
sleep 0.3
# Button1 has the focus after the click: Tab goes on to Memo1.
memo=$(clipboard_after keys Tab ctrl+a ctrl+c)
check "two results in Memo1" $'\nP  = 450\nP  = 450\n' "$memo"$'\n'

# Xd = 0: back to Xd (Shift+Tab from Memo1: Button1, B, Xd), type 0, run
# Button1 with Space.
keys shift+Tab shift+Tab shift+Tab
xdotool type --delay 60 '0'
keys Tab Tab space
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^power-angle$' | head -n1)
check "failure box appears" "yes" "$([ -n "$box" ] && echo yes || echo no)"
x_session_wait 5 sh -c "xdotool getactivewindow | grep -qx $box"
copied=$(clipboard_after keys ctrl+c)
check "failure box text" $'---------------------------\npower-angle\n---------------------------\nFloating point division by zero.\n---------------------------\nOK\n---------------------------' \
  "$copied"
keys Return
x_session_wait 5 sh -c "xdotool getactivewindow | grep -qx $window"
# The focus is back on Button1 and the log is unchanged.
memo=$(clipboard_after keys Tab ctrl+a ctrl+c)
check "Memo1 unchanged after the failure" $'\nP  = 450\nP  = 450\n' "$memo"$'\n'

# The plot command. Make the window large enough to show the whole chart
# (48,168 649x465 in the client area), then Xd = 40 again (Shift+Tab from
# Memo1: Button1, B, Xd) and Tab on to Button2 (B, Button1, Memo1, Button2),
# run with Space: P = 450.
xdotool windowsize "$window" 1000 740
sleep 0.5
keys shift+Tab shift+Tab shift+Tab
xdotool type --delay 60 '40'
keys Tab Tab Tab Tab space
x_session_wait 10 test -s "$work/1.bmp" || true
check "1.bmp written to the current directory" "yes" "$([ -s "$work/1.bmp" ] && echo yes || echo no)"
if [ -s "$work/1.bmp" ]; then
  check "1.bmp header: BM, 649x465, 24 bits" "BM 649 465 24" \
    "$(head -c 2 "$work/1.bmp") $(od -An -tu4 -j18 -N8 "$work/1.bmp" | xargs) $(od -An -tu2 -j28 -N2 "$work/1.bmp" | xargs)"
  sleep 0.5  # the chart repaints after the command has returned
  client=$(xwininfo -id "$window")
  cx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$client")
  cy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$client")
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "649x465+$((cx + 48))+$((cy + 168))" +repage "$work/chart.png"
  differing=$(compare -metric AE "$work/1.bmp" "$work/chart.png" null: 2>&1 || true)
  check "1.bmp equals the chart on the screen (differing pixels)" "0" "$differing"
fi
memo=$(clipboard_after keys shift+Tab ctrl+a ctrl+c)
check "the plot command writes nothing to Memo1" $'\nP  = 450\nP  = 450\n' "$memo"$'\n'

# Close the window as a user does; the program ends with exit code 0.
keys alt+F4
status=0
timeout 10 tail --pid="$program_pid" -f /dev/null || status=$?
if [ "$status" -ne 0 ]; then
  check "program ends after Alt+F4" "ended" "still running"
else
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  check "exit code" 0 "$status"
fi

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "all end-to-end checks passed"
