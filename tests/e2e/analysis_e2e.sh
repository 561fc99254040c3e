#!/usr/bin/env bash
# End-to-end test of the reading of the curves in the real program under
# Xvfb with openbox: plots typed and clicked with xdotool, the chart's menu
# worked with the mouse and with the keyboard (the chart's accessible
# "ShowMenu" action, as a screen-reader user opens it), and the dialog
# "Анализ устойчивости" read through the accessibility tree (AT-SPI, with
# pyatspi) on a session bus of the test's own.
#
#   tests/e2e/analysis_e2e.sh path/to/power-angle [PERCENT]
#
# The first run plots Xd 40, 50 and 60 (Uc 100, Eq 90, B 90: Pmax 225, 180
# and 150): the table's rows against Pт = 160 and 170, a level that is no
# number, "Копировать" with every figure within 1 ulp of the exact one
# (curve_figures.py), the emphasised row, "Показать режим" on and off (the
# screen changes inside the plot, "1.bmp" does not, and off the picture is
# the designed one again, pixel for pixel), and the dialog, moved and
# closed, opened again where it was left. The second run turns the marks on first, so
# that its first plot, the same as the first run's, must write the same
# "1.bmp", byte for byte; then it plots the equal-area case (Xd 40, 100 and
# 50: before, during and after the fault) and chooses it: δкр = 52,20°.
#
# PERCENT (100 unless given) is the desktop's scale, as in window_e2e.sh.
# The program runs with LC_NUMERIC=ru_RU.UTF-8: its decimal separator is
# ",". The desktop is 1600 x 1400 logical pixels, so that the dialog opens
# below the window and leaves the chart in view. Every wait allows 30 s.
#
# POWER_ANGLE_DISPLAY=:N picks the X display; otherwise Xvfb takes a free one.
set -euo pipefail

program=$(readlink -f "$1")
percent=${2:-100}
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"

x_session_require "${x_session_tools[@]}" xclip import compare dbus-daemon || exit 1
# pyatspi and mpmath are Debian's, for Debian's interpreter (a python3
# earlier in PATH may lack them).
python=/usr/bin/python3
if ! "$python" -c 'import pyatspi, mpmath' 2>/dev/null ||
  [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
  echo "missing python3-pyatspi, python3-mpmath or at-spi2-core: run scripts/install-deps --tests" >&2
  exit 1
fi

# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source-path=SCRIPTDIR source=session-bus.sh
source "$here/session-bus.sh"
session_stop() {
  session_bus_end
  session_bus_reap
}
e2e_extra_cleanup=session_stop
# An interrupted test cleans up as a finished one does (e2e-lib.sh's trap).
trap 'exit 130' INT
trap 'exit 143' TERM

tree() { "$python" "$here/atspi_tree.py" --percent "$percent" "$@"; }
figures() { "$python" "$here/curve_figures.py" "$@"; }

chart_name="Зависимость мощности генератора от угла"
level_name="Мощность турбины Pт:"
dialog_title="Анализ устойчивости"
run=$work/run
mkdir "$run"

# click_on ROLE NAME [N]: a left click on the centre of that object
# (atspi_tree.py's place), once it shows.
click_on() {
  await 30 "the $1 \"$2\" to show" tree centre "$@"
  # shellcheck disable=SC2046  # "X Y"
  xdotool mousemove $(tree centre "$@") click 1
}
# type_into ROLE NAME TEXT: a click into that field, its text selected and
# replaced by TEXT.
type_into() {
  click_on "$1" "$2"
  keys ctrl+a
  xdotool type --delay 60 "$3"
}

# The pointer away from the chart, so that no read-out tooltip covers it.
park_pointer() { xdotool mousemove 0 0; }
chart_differs() { ! x_window_chart_is "$window" "$1"; }
chart_is() { x_window_chart_is "$window" "$1"; }

# The chart's margins, outside the plot whatever its axes' labels: the
# title's band above it, the band of the bottom axis's labels below it and
# that of the left axis's beside it, in designed pixels (WIDTH HEIGHT X Y).
# The marks are drawn inside the plot alone.
margins=("649 40 0 0" "649 50 0 415" "55 465 0 0")
# margins_differing PICTURE PICTURE: how many pixels of the margins differ.
margins_differing() {
  local margin w h x y crop total=0
  for margin in "${margins[@]}"; do
    read -r w h x y <<<"$margin"
    crop="$(x_px "$w")x$(x_px "$h")+$(x_px "$x")+$(x_px "$y")"
    convert "$1" -crop "$crop" +repage "$work/margin-1.png"
    convert "$2" -crop "$crop" +repage "$work/margin-2.png"
    total=$((total + $(compare -metric AE "$work/margin-1.png" "$work/margin-2.png" null: 2>&1 || true)))
  done
  echo "$total"
}

# plot UC EQ XD B: the four fields typed, "Построение графика" clicked; waits
# for the new 1.bmp.
plot() {
  type_into text Uc "$1"
  type_into text Eq "$2"
  type_into text Xd "$3"
  type_into text B "$4"
  rm -f "$run/1.bmp"
  click_on "push button" "Построение графика"
  await 30 "the plot to write 1.bmp" bmp_complete "$run/1.bmp"
  park_pointer
}

# The chart's menu: a right-button click in the plot, or the chart's
# accessible action; then KEYS... (Up from no item highlighted goes to the
# last one, "Анализ устойчивости…", then to "Показать режим"). Pop-ups are
# no part of the accessibility tree: the menu is the program's pop-up
# window taller than a tooltip, a chooser's list any pop-up.
menu_shows() { [ -n "$(x_popups "$(x_px 90)")" ]; }
popup_shows() { [ -n "$(x_popups 0)" ]; }
no_popup_shows() { ! popup_shows; }
menu_by_mouse() {
  local client cx cy
  await 30 "no pop-up" no_popup_shows
  client=$(x_window_client "$window")
  read -r cx cy _ <<<"$client"
  xdotool mousemove $((cx + $(x_px $((x_chart_left + 325))))) $((cy + $(x_px $((x_chart_top + 232))))) click 3
  await 30 "the chart's menu" menu_shows
  keys "$@"
}
menu_by_keyboard() {
  await 30 "no pop-up" no_popup_shows
  tree action chart "$chart_name" ShowMenu || true
  await 30 "the chart's menu from its accessible action" menu_shows
  keys "$@"
}

# The program in $run on the bus, with the accessibility bridge on; its
# window at the designed place, then large enough to show the whole chart.
start_program() {
  e2e_launch "$run" env -u LC_ALL LC_NUMERIC=ru_RU.UTF-8 "$session_bus_marker" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
  window=$(x_window_await_active Form1) || e2e_give_up
  await 30 "the window framed" x_window_frame "$window"
  xdotool windowsize "$window" "$(x_px 1000)" "$(x_px 740)"
  await 30 "the window to take the size 1000x740" \
    x_window_client_size_is "$window" "$(x_px 1000)" "$(x_px 740)"
  await 30 "the window in the accessibility tree" tree place frame Form1
}
# Ends the program as a user does. The session bus ends first: Qt's
# accessibility bridge keeps each key event until the AT-SPI registry has
# answered, and one still waiting at the exit is never freed (orca_e2e.sh).
close_program() {
  session_bus_end
  only_the_program_left() { [ "$(marked_processes)" = "$program_pid" ]; }
  await 10 "the session bus to end" only_the_program_left
  e2e_close_with_alt_f4
  session_bus_reap
}

dialog=""
dialog_shows() {
  dialog=$(x_windows_titled "$dialog_title")
  [ -n "$dialog" ] && tree place dialog "$dialog_title"
}
# The dialog's table as the accessibility tree has it, and some columns.
table() { tree table Кривые; }
table_columns_are() { [ "$(table | cut -f"$1")" = "$2" ]; }
rows_read_against() {  # rows_read_against LEVEL A...: Pmax on, as computed apart
  table_columns_are 6,8-13 "$(figures shown , "$@")"
}

x_session_start "$percent" 1600x1400
echo "display $DISPLAY, desktop at $percent %"
session_bus_home
session_bus_start

# --- The first run: three curves of Xd 40, 50 and 60.
start_program
plot 100 90 40 90
x_session_wait 30 chart_is "$run/1.bmp" || true
check "after the first plot the screen shows 1.bmp (differing pixels)" 0 "$x_window_chart_differing"
cp "$run/1.bmp" "$work/one.bmp"
plot 100 90 50 90
plot 100 90 60 90
cp "$run/1.bmp" "$work/three.bmp"
x_session_wait 30 chart_is "$work/three.bmp" || true
check "after the third plot the screen shows 1.bmp (differing pixels)" 0 "$x_window_chart_differing"

menu_by_mouse Up Return
await 30 "the dialog $dialog_title" dialog_shows
read -r _ window_y _ window_height <<<"$(x_window_frame "$window")"
read -r _ dialog_y _ <<<"$(x_window_frame "$dialog")"
check "the dialog opens below the window, the chart in view" yes \
  "$(yes_if [ "$dialog_y" -ge $((window_y + window_height)) ])"
x_session_wait 30 table_columns_are 1-5 $'1\t100\t90\t40\t90\n2\t100\t90\t50\t90\n3\t100\t90\t60\t90' || true
check "the table: a row per plot, its inputs as typed" $'1\t100\t90\t40\t90\n2\t100\t90\t50\t90\n3\t100\t90\t60\t90' \
  "$(table | cut -f1-5)"
check "the first row: the worked values" \
  $'1\t100\t90\t40\t90\t225\t225\t45,33\t134,67\t158,19\t65\t40,6\tзапас в норме: не менее 20 %' \
  "$(table | sed -n 1p)"
check "the rows against Pт = 160, as computed apart" "$(figures shown , 160 225 180 150)" \
  "$(table | cut -f6,8-13)"
check "Uc·Eq/Xd is Pmax at B = 90°" $'225\n180\n150' "$(table | cut -f7)"
x_session_wait 30 chart_is "$work/three.bmp" || true
check "the open dialog at Pт = 160 with no row chosen adds nothing to the chart" 0 \
  "$x_window_chart_differing"

# --- Pт = 170: the rows follow, and the chart shows the level dashed.
type_into text "$level_name" 170
keys Return
x_session_wait 30 rows_read_against 170 225 180 150 || true
check "the rows against Pт = 170, as computed apart" "$(figures shown , 170 225 180 150)" \
  "$(table | cut -f6,8-13)"
check "Pт = 170 is drawn on the chart" yes "$(yes_if x_session_wait 30 chart_differs "$work/three.bmp")"

# --- A level that is no number: the failure box, the rows as they were.
type_into text "$level_name" abc
keys Return
box=""
x_session_wait 30 x_window_find '^power-angle$' && box=$(x_window_find '^power-angle$')
check "a level that is no number shows the failure box" yes "$(yes_if [ -n "$box" ])"
[ -n "$box" ] || e2e_give_up
await 30 "the failure box to be active" x_window_active "$box"
copied=$(clipboard_after 30 keys ctrl+c)
check "the failure box's text" "'abc' is not a valid floating point value." \
  "$(sed -n 4p <<<"$copied")"
keys Return
await 30 "the dialog to be active again" x_active_titled "$dialog_title"
check "no second failure box once the first is closed" "" \
  "$(x_session_wait 2 x_window_find '^power-angle$' && echo shown)"
check "the rows still against Pт = 170" "$(figures shown , 170 225 180 150)" "$(table | cut -f6,8-13)"

type_into text "$level_name" 160
keys Return
x_session_wait 30 rows_read_against 160 225 180 150 || true
check "back at Pт = 160, the rows are read against it" "$(figures shown , 160 225 180 150)" \
  "$(table | cut -f6,8-13)"
x_session_wait 30 chart_is "$work/three.bmp" || true
check "back at Pт = 160, the dashed level is gone (differing pixels)" 0 "$x_window_chart_differing"

# --- "Копировать": the table in full; every figure parses back within
# 1 ulp of its exact value.
clipboard_after 30 click_on "push button" Копировать >"$work/copied.tsv"
check "the copied table parses back to the exact figures" ok \
  "$(figures copy , 160 "$work/copied.tsv")"
check "the copied table: a header and three rows" 4 "$(wc -l <"$work/copied.tsv")"

# --- A row chosen: its curve is emphasised on the screen, never in 1.bmp.
click_on "table cell" 180
park_pointer
check "the chosen row's curve is emphasised on the screen" yes \
  "$(yes_if x_session_wait 30 chart_differs "$work/three.bmp")"
# Moved by the user, then closed: it opens again where it was left.
read -r dx dy _ <<<"$(x_window_frame "$dialog")"
xdotool windowmove "$dialog" $((dx + $(x_px 40))) $((dy + $(x_px 20)))
# Moved once its frame stays put for a moment (the window manager may
# configure it more than once).
left_at=""
moved() {
  left_at=$(x_window_frame "$dialog") && [ "${left_at%% *}" != "$dx" ] || return 1
  sleep 0.3
  [ "$(x_window_frame "$dialog")" = "$left_at" ]
}
await 30 "the dialog to move" moved
click_on "push button" Закрыть
await 30 "Form1 to be active after the dialog" x_window_active "$window"
x_session_wait 30 chart_is "$work/three.bmp" || true
check "the dialog closed, the emphasis is gone (differing pixels)" 0 "$x_window_chart_differing"

# --- "Показать режим": the marks on the screen and in the copied picture,
# not in 1.bmp; off, the designed picture.
menu_by_mouse Up Up Return
park_pointer
check "Показать режим changes the chart on the screen" yes \
  "$(yes_if x_session_wait 30 chart_differs "$work/three.bmp")"
check "Показать режим leaves 1.bmp as it was" yes "$(yes_if cmp -s "$run/1.bmp" "$work/three.bmp")"
x_window_chart_shot "$window" "$work/marks.png"
check "the marks leave the chart's margins as they were (differing pixels)" 0 \
  "$(margins_differing "$work/marks.png" "$work/three.bmp")"
printf 'marker' | xclip -selection clipboard -i
await 30 "the clipboard to hold the marker" clipboard_is marker
menu_by_mouse Down Return
clipboard_has_image() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png; }
await 30 "the copied picture" clipboard_has_image
xclip -selection clipboard -t image/png -o >"$work/copied.png" 2>/dev/null || true
check "Копировать изображение with the marks: the screen's picture (differing pixels)" 0 \
  "$(compare -metric AE "$work/copied.png" "$work/marks.png" null: 2>&1 || true)"
park_pointer
menu_by_mouse Up Up Return
park_pointer
x_session_wait 30 chart_is "$work/three.bmp" || true
check "Показать режим off gives back the designed picture (differing pixels)" 0 \
  "$x_window_chart_differing"
menu_by_mouse Up Return
await 30 "the dialog $dialog_title again" dialog_shows
# On a scaled desktop Qt keeps the place in whole logical pixels, which the
# move may have split: a device pixel off is the place (window_e2e.sh).
slack=$(((percent + 99) / 100 - 1))
dialog_left_there() {
  local -a got want
  read -r -a got <<<"$(x_window_frame "$dialog")"
  read -r -a want <<<"$left_at"
  local i
  for i in 0 1 2 3; do ((got[i] - want[i] <= slack && want[i] - got[i] <= slack)) || return 1; done
}
check "the dialog opens again where it was left, at its size (within $slack X pixels)" yes \
  "$(yes_if x_session_wait 30 dialog_left_there)"
keys Escape
await 30 "Form1 to be active after Escape" x_window_active "$window"
close_program

# --- The second run: the marks on before the first plot, then the
# equal-area case, the dialog opened with the keyboard.
session_bus_start
start_program
menu_by_keyboard Up Up Return
plot 100 90 40 90
check "a plot with the marks on writes the designed 1.bmp, byte for byte" yes \
  "$(yes_if cmp -s "$run/1.bmp" "$work/one.bmp")"
check "the marks show on the screen" yes "$(yes_if x_session_wait 30 chart_differs "$run/1.bmp")"
plot 100 90 100 90
plot 100 90 50 90
cp "$run/1.bmp" "$work/case.bmp"
menu_by_keyboard Up Return
await 30 "the dialog $dialog_title" dialog_shows
x_session_wait 30 table_columns_are 6 $'225\n90\n180' || true
check "the equal-area curves' Pmax" $'225\n90\n180' "$(table | cut -f6)"
x_session_wait 30 chart_differs "$work/case.bmp" || true
x_window_chart_shot "$window" "$work/default-case.png"

# choose N K: the Nth chooser (0 before, 1 during, 2 after the fault)
# opened with a click, its Kth item (from 0) taken with the keyboard.
choose() {
  click_on "combo box" "*" "$1"
  await 30 "the chooser's list" popup_shows
  local downs=(Home)
  for ((i = 0; i < $2; i++)); do downs+=(Down); done
  keys "${downs[@]}" Return
}
choose 1 2
choose 2 2
result_line() { tree labels "Правило площадей" | grep '^δ0 = '; }
shown_result=$'δ0 = 45,33°, δmax = 117,27°, δкр = 52,20°; площадки ускорения (δ0…δкр) и торможения (δкр…δmax): 11,09.\\nустойчиво при отключении до предельного угла δкр'
result_is() { [ "$(result_line | cut -f1)" = "$shown_result" ]; }
x_session_wait 30 result_is || true
check "the equal-area result for 225, 90 and 180 at Pт = 160" "$shown_result" \
  "$(result_line | cut -f1)"
check "the equal-area result in full, as computed apart" ok \
  "$(figures clearing , 160 225 90 180 "$(result_line | cut -f2)")"
park_pointer
shot_differs() { x_window_chart_shot "$window" "$work/shot.png" &&
  [ "$(compare -metric AE "$1" "$work/shot.png" null: 2>&1)" != 0 ]; }
check "the marks follow the chosen case" yes \
  "$(yes_if x_session_wait 30 shot_differs "$work/default-case.png")"
check "the chosen case's marks leave the chart's margins as they were (differing pixels)" 0 \
  "$(margins_differing "$work/shot.png" "$work/case.bmp")"
check "1.bmp is the plot's, without the marks" yes "$(yes_if cmp -s "$run/1.bmp" "$work/case.bmp")"
click_on "push button" Закрыть
await 30 "Form1 to be active after the dialog" x_window_active "$window"
menu_by_keyboard Up Up Return
park_pointer
x_session_wait 30 chart_is "$work/case.bmp" || true
check "Показать режим off gives back the designed picture (differing pixels)" 0 \
  "$x_window_chart_differing"
close_program

e2e_finish
