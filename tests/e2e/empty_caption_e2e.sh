#!/usr/bin/env bash
# End-to-end test of an empty application title: the program is copied to
# a file named ".hidden" (whose title is ""), started under Xvfb with
# openbox, and made to fail; the failure box's caption, as the window
# manager reads it (_NET_WM_NAME and WM_NAME), must be empty, not the
# executable's name. The main window keeps its own title.
#
#   tests/e2e/empty_caption_e2e.sh path/to/power-angle
#
# POWER_ANGLE_DISPLAY=:N picks the X display; otherwise Xvfb takes a free one.
set -euo pipefail

program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"

x_session_require "${x_session_tools[@]}" xclip || exit 1

# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"

# The program's visible window other than Form1: the failure box.
box_window() {
  local found
  found=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window" |
    head -n1) || return 1
  [ -n "$found" ] && echo "$found"
}

mkdir "$work/bin"
cp "$program" "$work/bin/.hidden"

x_session_start
echo "display $DISPLAY"
# On a GNOME desktop Qt names the box's button "&OK", with a mnemonic that
# Ctrl+C must not copy.
export XDG_CURRENT_DESKTOP=GNOME

e2e_start_on_x "$work" "$work/bin/.hidden"

# "x" replaces the selected "100" in Uc; Tab on to Button1 and run it.
xdotool type --delay 60 'x'
keys Tab Tab Tab Tab Return
await 10 "the failure box" box_window
box=$(box_window)
await 5 "the failure box to be active" x_window_active "$box"

check "failure box caption (_NET_WM_NAME)" '_NET_WM_NAME(UTF8_STRING) = ' \
  "$(xprop -id "$box" _NET_WM_NAME)"
check "failure box caption (WM_NAME)" 'WM_NAME(STRING) = ' "$(xprop -id "$box" WM_NAME)"
check "main window title" '_NET_WM_NAME(UTF8_STRING) = "Form1"' \
  "$(xprop -id "$window" _NET_WM_NAME)"

# Ctrl+C copies the box's caption (empty) and text: it is the failure box.
printf 'marker' | xclip -selection clipboard -i
await 5 "the clipboard to hold the marker" clipboard_is marker
keys ctrl+c
x_session_wait 5 clipboard_changed || true
check "failure box text" $'---------------------------\n\n---------------------------\n\'x\' is not a valid floating point value.\n---------------------------\nOK\n---------------------------' \
  "$(xclip -selection clipboard -o 2>/dev/null || true)"

keys Return
await 5 "Form1 to be active again after the failure box" x_window_active "$window"
e2e_close_with_alt_f4

e2e_finish
