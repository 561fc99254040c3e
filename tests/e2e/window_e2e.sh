#!/usr/bin/env bash
# End-to-end test of the real program: started under Xvfb with openbox,
# driven with xdotool as a person would (typing, Tab, Enter, Space, a mouse
# click, Ctrl+C), Memo1 read back through the clipboard, the window closed
# with Alt+F4; the program must end with exit code 0.
#
#   tests/e2e/window_e2e.sh path/to/power-angle [PERCENT]
#
# PERCENT (100 unless given) is the desktop's scale (Xft.dpi 96 * PERCENT /
# 100, see x-session.sh). The designed geometry holds in logical pixels, so
# on the screen every designed length is PERCENT / 100 times as many X
# pixels: at 200 % the window is 1976 x 984 and "1.bmp", the chart as the
# screen shows it, 1298 x 930.
#
# POWER_ANGLE_DISPLAY=:N picks the X display; otherwise Xvfb takes a free one.
#
# The program handles the X events of keys, clicks and window changes in the
# order they were sent, so the test sends them without pauses and waits only
# for what it then looks at: the window's geometry, the active window, the
# clipboard, 1.bmp, the chart on the screen and the end of the process.
set -euo pipefail

program=$(readlink -f "$1")
percent=${2:-100}
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"

x_session_require "${x_session_tools[@]}" xclip import compare || exit 1

# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"


frame=""

x_session_start "$percent"
echo "display $DISPLAY, desktop at $percent %"

e2e_start_on_x "$work" "$program"

# The designed outer geometry, frame included. The program sets it once the
# window manager has framed the window, so it may take a moment. On a scaled
# desktop Qt knows the frame only in whole logical pixels: openbox's frame
# (1, 1, 32 and 5 X pixels at 200 %) has half ones, which Qt rounds, so each
# figure may be off by up to one logical pixel there.
slack=0
[ "$percent" -eq 100 ] || slack=$(((percent + 99) / 100))
frame_near() {  # frame_near X Y WIDTH HEIGHT: the frame within $slack X pixels
  local -a got want=("$@")
  frame=$(x_window_frame "$window") || return 1
  read -r -a got <<<"$frame"
  local i
  for i in 0 1 2 3; do
    ((got[i] - want[i] <= slack && want[i] - got[i] <= slack)) || return 1
  done
}
designed_frame=("$(x_px 198)" "$(x_px 120)" "$(x_px 988)" "$(x_px 492)")
x_session_wait 5 frame_near "${designed_frame[@]}" || true
read -r fx fy fw fh <<<"${frame:-? ? ? ?}"
echo "outer geometry: $fx,$fy ${fw}x$fh X pixels"
check "outer geometry, the designed 198,120 988x492 at $percent % (within $slack X pixels)" \
  "yes" "$(yes_if frame_near "${designed_frame[@]}")"
check "window title" '_NET_WM_NAME(UTF8_STRING) = "Form1"' "$(xprop -id "$window" _NET_WM_NAME)"
check "window class" 'WM_CLASS(STRING) = "power-angle", "power-angle"' \
  "$(xprop -id "$window" WM_CLASS)"

# The focus starts in Uc with "100" selected: typing replaces it.
xdotool type --delay 60 '200'
# Tab to Button1 and run it with Enter; then click it with the mouse.
keys Tab Tab Tab Tab Return
xdotool mousemove --window "$window" "$(x_px $((392 + 148)))" "$(x_px $((32 + 20)))" click 1
# Button1 has the focus after the click: Tab goes on to Memo1.
memo=$(clipboard_after 5 keys Tab ctrl+a ctrl+c)
check "two results in Memo1" $'\nP  = 450\nP  = 450\n' "$memo"$'\n'

# Xd = 0: back to Xd (Shift+Tab from Memo1: Button1, B, Xd), type 0, run
# Button1 with Space.
keys shift+Tab shift+Tab shift+Tab
xdotool type --delay 60 '0'
keys Tab Tab space
box=""
x_session_wait 10 x_window_find '^power-angle$' && box=$(x_window_find '^power-angle$')
check "failure box appears" "yes" "$(yes_if [ -n "$box" ])"
[ -n "$box" ] || exit 1
await 5 "the failure box to be active" x_window_active "$box"
copied=$(clipboard_after 5 keys ctrl+c)
check "failure box text" $'---------------------------\npower-angle\n---------------------------\nFloating point division by zero.\n---------------------------\nOK\n---------------------------' \
  "$copied"
keys Return
await 5 "Form1 to be active again after the failure box" x_window_active "$window"
# The focus is back on Button1 and the log is unchanged.
memo=$(clipboard_after 5 keys Tab ctrl+a ctrl+c)
check "Memo1 unchanged after the failure" $'\nP  = 450\nP  = 450\n' "$memo"$'\n'

# The plot command. Make the window large enough to show the whole chart
# (x_chart_* in the client area), then Xd = 40 again (Shift+Tab from
# Memo1: Button1, B, Xd) and Tab on to Button2 (B, Button1, Memo1, Button2),
# run with Space: P = 450.
xdotool windowsize "$window" "$(x_px 1000)" "$(x_px 740)"
await 5 "the window to take the size 1000x740" \
  x_window_client_size_is "$window" "$(x_px 1000)" "$(x_px 740)"
keys shift+Tab shift+Tab shift+Tab
xdotool type --delay 60 '40'
keys Tab Tab Tab Tab space
# The file is complete when it is as long as its header says.
x_session_wait 10 bmp_complete "$work/1.bmp" || true
check "1.bmp written to the current directory" "yes" \
  "$(yes_if bmp_complete "$work/1.bmp")"
if [ -s "$work/1.bmp" ]; then
  chart_size="$(x_px $x_chart_width) $(x_px $x_chart_height)"
  check "1.bmp header: BM, ${chart_size/ /x} (the chart in X pixels), 24 bits" \
    "BM $chart_size 24" \
    "$(head -c 2 "$work/1.bmp") $(od -An -tu4 --endian=little -j18 -N8 "$work/1.bmp" | xargs) $(od -An -tu2 --endian=little -j28 -N2 "$work/1.bmp" | xargs)"
  # The chart repaints after the command has returned.
  x_session_wait 5 x_window_chart_is "$window" "$work/1.bmp" || true
  check "1.bmp equals the chart on the screen (differing pixels)" "0" "$x_window_chart_differing"
  # The command line draws the same chart without a window, on Qt's
  # offscreen platform at the desktop's scale.
  scale=$(awk -v p="$percent" 'BEGIN { print p / 100 }')
  env LC_ALL=C.UTF-8 "$program" --plot "$work/plot.bmp" --scale "$scale" 200 90 40 90 || true
  check "--plot --scale $scale 200 90 40 90 holds the pixels of 1.bmp" "yes" \
    "$(yes_if cmp -s <(convert "$work/1.bmp" -depth 8 rgb:-) <(convert "$work/plot.bmp" -depth 8 rgb:-))"
fi
memo=$(clipboard_after 5 keys shift+Tab ctrl+a ctrl+c)
check "the plot command writes nothing to Memo1" $'\nP  = 450\nP  = 450\n' "$memo"$'\n'

# Close the window as a user does; the program ends with exit code 0.
e2e_close_with_alt_f4

e2e_finish
