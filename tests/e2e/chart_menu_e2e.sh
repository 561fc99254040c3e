#!/usr/bin/env bash
# End-to-end test of the chart's context menu: the real program under Xvfb
# with openbox, driven with xdotool as a person would. A right-button click
# on the chart opens the menu where it was clicked, a right-button drag in
# the plot scrolls and opens none; the menu is then worked with the keyboard
# (Down, Return, Escape) and the save dialogs by typing a file name and
# Return. What each command gives is read back: the clipboard (xclip), the
# files written, the chart on the screen, the failure box's text (Ctrl+C).
#
#   tests/e2e/chart_menu_e2e.sh path/to/power-angle [PERCENT]
#
# PERCENT (100 unless given) is the desktop's scale, as in window_e2e.sh. At
# 100 % the SVG and PDF are also rendered (rsvg-convert, pdftoppm) and
# compared with the PNG (picture-closeness.sh); their drawing is in logical
# pixels, so on a scaled desktop only their size is checked.
#
# The program runs with LC_NUMERIC=ru_RU.UTF-8 (Qt reads the variable itself
# even where the C library lacks that locale), so its decimal separator is
# ",": the copied data must have it and the CSV file must not.
#
# Every wait for what the program shows allows 30 s: on a machine loaded by
# other builds the program and Xvfb may get little of the processor.
#
# POWER_ANGLE_DISPLAY=:N picks the X display; otherwise Xvfb takes a free one.
set -euo pipefail

program=$(readlink -f "$1")
percent=${2:-100}
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"

x_session_require "${x_session_tools[@]}" xclip xev stdbuf import compare convert identify \
  xmllint rsvg-convert pdftoppm pdfinfo setxkbmap || exit 1

# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source-path=SCRIPTDIR source=picture-closeness.sh
source "$here/picture-closeness.sh"

xev_pid=""
stop_xev() {
  if [ -n "$xev_pid" ]; then
    kill "$xev_pid" 2>/dev/null || true
    wait "$xev_pid" 2>/dev/null || true
  fi
  xev_pid=""
}
e2e_extra_cleanup=stop_xev
# An interrupted test cleans up as a finished one does (e2e-lib.sh's trap).
trap 'exit 130' INT
trap 'exit 143' TERM

# The pop-up menu's corner may be a device pixel off the click on a scaled
# desktop, where Qt places it in logical pixels.
slack=$(((percent + 99) / 100 - 1))

# A point of the chart, (X, Y) designed pixels from its top-left corner, in
# X pixels on the screen: prints "X Y".
chart_point() {
  local client cx cy
  client=$(x_window_client "$window") || return 1
  read -r cx cy _ <<<"$client"
  echo "$((cx + $(x_px $((x_chart_left + $1))))) $((cy + $(x_px $((x_chart_top + $2)))))"
}

# Inside the plot rectangle (about 59,44 to 629,410 with the plotted axes,
# 47,44 to 629,410 when empty), and above it, in the title's margin.
in_plot=(325 232)
above_plot=(300 20)

# The program's visible pop-up menus: override-redirect windows of its class,
# taller than a tooltip (the menu's five items take 110 designed pixels,
# the read-out's few lines far less); prints "ID X Y WIDTH HEIGHT" for each. (Qt names
# them in _NET_WM_NAME only, with an empty WM_NAME, which is what xdotool's
# search by name reads.)
visible_menus() { x_popups "$(x_px 90)"; }
# Succeeds while exactly one menu shows, its top-left corner at X Y (within
# $slack); sets menu to it.
menu=""
menu_shows_at() {
  local found id x y
  found=$(visible_menus)
  [ -n "$found" ] && [ "$(wc -l <<<"$found")" -eq 1 ] || return 1
  read -r id x y _ <<<"$found"
  ((x - $1 <= slack && $1 - x <= slack && y - $2 <= slack && $2 - y <= slack)) || return 1
  menu=$id
}
no_menu_shows() { [ -z "$(visible_menus)" ]; }

# open_menu_at X Y: a right-button click there, then waits for the menu to
# open at the pointer.
open_menu_at() {
  xdotool mousemove "$1" "$2" click 3
  await 30 "the chart's menu at $1,$2" menu_shows_at "$1" "$2"
}
# run_menu_item N: opens the menu in the plot and runs its Nth item with
# the keyboard (Down N times, Return).
run_menu_item() {
  local point downs=()
  point=$(chart_point "${in_plot[@]}")
  # shellcheck disable=SC2086  # "X Y"
  open_menu_at $point
  for ((i = 0; i < $1; i++)); do downs+=(Down); done
  keys "${downs[@]}" Return
}

# The pointer away from the chart, so that no read-out tooltip covers it.
park_pointer() { xdotool mousemove 0 0; }
chart_differs() { ! x_window_chart_is "$window" "$1"; }
# Takes the chart's place on the screen into $work/shot.png and succeeds
# when it differs from each picture FILE given.
shot_differs_from() {
  local file
  x_window_chart_shot "$window" "$work/shot.png" || return 1
  for file in "$@"; do
    [ "$(compare -metric AE "$file" "$work/shot.png" null: 2>&1)" != 0 ] || return 1
  done
}

# save_through_dialog ITEM TITLE NAME: runs the menu's ITEMth item, waits
# for the save dialog titled TITLE (sets dialog to it), types NAME into its
# file name field and presses Return.
dialog=""
save_through_dialog() {
  run_menu_item "$1"
  await 30 "the dialog $2 to be active" x_active_titled "$2"
  dialog=$(xdotool getactivewindow)
  keys ctrl+a
  xdotool type --delay 60 "$3"
  keys Return
}

clipboard_has_image() {
  xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png
}

png_size() { identify -format '%m %wx%h' "$1" 2>/dev/null; }

# check_points FILE DECIMAL FIELD_SEPARATOR EXPONENT: the stored points of
# one plot of Uc 100, Eq 90, Xd 40, B 90 (P = 225) in FILE after its
# header, one row each, with DECIMAL as the decimal separator and EXPONENT
# as the exponent's letter. Prints "ok" or the first row that is not:
# Series1 holds (x, 225 sin x) and Series2 (x, 160), each for x = 0, pi/360,
# ..., pi, every number in that format and reading back to those values;
# the last field is the plot, 1 for Series1 and empty for Series2.
check_points() {
  LC_ALL=C awk -v dec="$2" -v exponent="$4" -F "$3" '
    function bad(why) { print "row " NR ": " why ": " $0; failed = 1; exit }
    NR == 1 { next }
    {
      if (NF != 4) bad("not 4 fields")
      if ($4 != ($1 == "Series1" ? "1" : "")) bad("not the plot of its series")
      for (f = 2; f <= 3; f++) {
        if ($f !~ number) bad("field " f " is not a number")
        value[f] = $f
        gsub(dec == "," ? "," : "\\.", ".", value[f])
        value[f] += 0
      }
      if ($1 == "Series1") i = n1++
      else if ($1 == "Series2") i = n2++
      else bad("unknown series")
      x = atan2(0, -1) * i / 360
      y = $1 == "Series1" ? 225 * sin(x) : 160
      if (value[2] - x > 1e-12 || x - value[2] > 1e-12) bad("x is not " x)
      if (value[3] - y > 1e-9 || y - value[3] > 1e-9) bad("y is not " y)
    }
    BEGIN {
      d = dec == "," ? "," : "[.]"
      number = "^-?[0-9]+(" d "[0-9]+)?(" exponent "-?[0-9]+)?$"
    }
    END {
      if (failed) exit
      if (n1 != 361 || n2 != 361) print "rows: " n1 " of Series1, " n2 " of Series2"
      else print "ok"
    }' "$1"
}

x_session_start "$percent"
e2e_cyrillic_keys
echo "display $DISPLAY, desktop at $percent %"

e2e_launch "$work" env -u LC_ALL LC_NUMERIC=ru_RU.UTF-8 "$program"
window=$(x_window_await_active Form1) || e2e_give_up
# The program moves its window to the designed place once the window manager
# has framed it; every point on the screen is taken after that. (On a scaled
# desktop the frame may be a pixel off, see window_e2e.sh.)
placed() {
  local frame x y
  frame=$(x_window_frame "$window") || return 1
  read -r x y _ <<<"$frame"
  ((x - $(x_px 198) <= slack && $(x_px 198) - x <= slack &&
    y - $(x_px 120) <= slack && $(x_px 120) - y <= slack))
}
await 30 "the window at its designed place" placed
# Large enough to show the whole chart (48,168 649x465 in the client area)
# and the menu below the plot's centre.
xdotool windowsize "$window" "$(x_px 1000)" "$(x_px 740)"
await 30 "the window to take the size 1000x740" \
  x_window_client_size_is "$window" "$(x_px 1000)" "$(x_px 740)"

# --- The menu opens where the right button was clicked, in the plot and
# outside it, and Escape closes it.
read -r px py <<<"$(chart_point "${in_plot[@]}")"
xdotool mousemove "$px" "$py" click 3
x_session_wait 30 menu_shows_at "$px" "$py" || true
check "a right-button click in the plot opens the menu at the pointer" yes "$(yes_if [ -n "$menu" ])"
[ -n "$menu" ] || e2e_give_up
check "the menu is the program's ChartMenu popup, transient for Form1" \
  "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$window")" \
  "$(xprop -id "$menu" WM_TRANSIENT_FOR)"
keys Escape
check "Escape closes the menu" yes "$(yes_if x_session_wait 30 no_menu_shows)"
read -r ax ay <<<"$(chart_point "${above_plot[@]}")"
xdotool mousemove "$ax" "$ay" click 3
check "a right-button click above the plot opens the menu at the pointer" yes \
  "$(yes_if x_session_wait 30 menu_shows_at "$ax" "$ay")"
keys Escape
await 30 "the menu to close" no_menu_shows

# Every window the program maps on the screen from now on, to count the
# menu's opens: Qt makes the menu's window when it opens and destroys it
# when it closes, so xev watches the root window for its children.
xev_log=$work/root-events.log
stdbuf -oL xev -root -event substructure >"$xev_log" 2>&1 &
xev_pid=$!
# Prints "MAPS UNMAPS": how often a menu (an override-redirect window taller
# than a tooltip) was mapped and unmapped, as far as xev has reported. Each
# event takes two lines: its kind, then the window with its geometry (made
# or moved) or its override-redirect flag (mapped).
menu_maps_unmaps() {
  awk -v min="$(x_px 90)" '
    /^[A-Za-z]+ event,/ { kind = $1; line = 0; next }
    { line++ }
    line == 1 && match($0, /window 0x[0-9a-f]+/) {
      id = substr($0, RSTART + 7, RLENGTH - 7)
      if ((kind == "CreateNotify" || kind == "ConfigureNotify") && match($0, /height [0-9]+/))
        height[id] = substr($0, RSTART + 7, RLENGTH - 7) + 0
      if (kind == "MapNotify" && / override YES/ && height[id] > min) { maps++; menu[id] = 1 }
      if (kind == "UnmapNotify" && menu[id]) { unmaps++; delete menu[id] }
    }
    END { print maps + 0, unmaps + 0 }' "$xev_log"
}
menu_maps() { cut -d' ' -f1 <<<"$(menu_maps_unmaps)"; }
# xev has reported every open and close of the menu so far: it is closed and
# as many unmaps as maps are in the log.
xev_caught_up() {
  local maps unmaps
  read -r maps unmaps <<<"$(menu_maps_unmaps)"
  no_menu_shows && [ "$maps" -eq "$unmaps" ]
}
# xev has reported the open menu: one map more than unmaps.
xev_saw_open() {
  local maps unmaps
  read -r maps unmaps <<<"$(menu_maps_unmaps)"
  [ "$maps" -gt "$unmaps" ]
}
# xev listens once it has reported an open; until then the menu is opened
# and closed again.
xev_listens() {
  [ "$(menu_maps)" -gt 0 ] && return 0
  open_menu_at "$px" "$py"
  keys Escape
  await 30 "the menu to close" no_menu_shows
  [ "$(menu_maps)" -gt 0 ]
}
await 30 "xev to report the menu's opening" xev_listens

# --- The empty chart as SVG, for the closeness measure's negative case.
# The first dialog opens in the working directory.
save_through_dialog 3 "Сохранить изображение" empty.svg
x_session_wait 30 test -s "$work/empty.svg" || true
check "the first save dialog opens in the working directory" yes \
  "$(yes_if test -s "$work/empty.svg")"

# --- One plot (Button2 clicked): "1.bmp" is the chart on the screen.
xdotool mousemove --window "$window" "$(x_px $((392 + 148)))" "$(x_px $((96 + 16)))" click 1
await 30 "the plot to write 1.bmp" bmp_complete "$work/1.bmp"
park_pointer
x_session_wait 30 x_window_chart_is "$window" "$work/1.bmp" || true
check "1.bmp equals the chart on the screen (differing pixels)" 0 "$x_window_chart_differing"
cp "$work/1.bmp" "$work/plot.bmp"

# --- A right-button click whose pointer trembles a little (within Qt's
# start-drag distance, 10 pixels) is a click: it opens the menu where it
# was released and leaves the chart as it was.
read -r px py <<<"$(chart_point "${in_plot[@]}")"
xdotool mousemove "$px" "$py" mousedown 3 mousemove $((px + 1)) "$py" \
  mousemove $((px + 2)) $((py + 1)) mouseup 3
check "a trembling right-button click opens the menu where it was released" yes \
  "$(yes_if x_session_wait 30 menu_shows_at $((px + 2)) $((py + 1)))"
keys Escape
await 30 "the menu to close" no_menu_shows
park_pointer
x_session_wait 30 x_window_chart_is "$window" "$work/plot.bmp" || true
check "a trembling right-button click scrolls nothing (differing pixels)" 0 "$x_window_chart_differing"

# --- "Копировать изображение": the picture as the screen shows it.
printf 'marker' | xclip -selection clipboard -i
await 30 "the clipboard to hold the marker" clipboard_is marker
run_menu_item 1
check "Копировать изображение puts a PNG on the clipboard" yes \
  "$(yes_if x_session_wait 30 clipboard_has_image)"
xclip -selection clipboard -t image/png -o >"$work/copied.png" 2>/dev/null || true
check "the copied image: PNG, the chart's size in X pixels" "PNG $(x_px 649)x$(x_px 465)" \
  "$(png_size "$work/copied.png")"
check "the copied image equals 1.bmp (differing pixels)" 0 \
  "$(compare -metric AE "$work/copied.png" "$work/plot.bmp" null: 2>&1 || true)"

# --- "Копировать данные": header and one row per stored point, in the
# locale's format (decimal comma).
copied=$(clipboard_after 30 run_menu_item 2)
printf '%s\n' "$copied" >"$work/copied.txt"
check "copied data: header, then 722 rows" "series	x	y	plot 723" \
  "$(head -n1 "$work/copied.txt") $(wc -l <"$work/copied.txt")"
check "copied data: every row a point of the plot, numbers with a decimal comma" ok \
  "$(check_points "$work/copied.txt" , $'\t' E)"
check "copied data: numbers as the result log writes them (row 3)" \
  "Series1	0,00872664625997165	1,96347048713414	1" \
  "$(sed -n 3p "$work/copied.txt")"

# --- Saves through the dialog, into a folder of their own: the dialog then
# opens in the folder used last, where the bare names below land.
mkdir "$work/out"
save_through_dialog 3 "Сохранить изображение" out/chart.png
await 30 "out/chart.png" test -s "$work/out/chart.png"
for name in chart.svg chart.pdf chart.bmp; do
  save_through_dialog 3 "Сохранить изображение" "$name"
  x_session_wait 30 test -s "$work/out/$name" || true
  check "$name saved in the folder used last" yes "$(yes_if test -s "$work/out/$name")"
done
# A name without a suffix takes the selected filter's, PNG.
save_through_dialog 3 "Сохранить изображение" bare
x_session_wait 30 test -s "$work/out/bare.png" || true
check "a bare name is saved as PNG" "PNG $(x_px 649)x$(x_px 465)" "$(png_size "$work/out/bare.png")"
save_through_dialog 4 "Сохранить данные" points.csv
x_session_wait 30 test -s "$work/out/points.csv" || true
check "points.csv saved" yes "$(yes_if test -s "$work/out/points.csv")"

check "chart.png: PNG, the chart's size in X pixels" "PNG $(x_px 649)x$(x_px 465)" \
  "$(png_size "$work/out/chart.png")"
check "chart.png equals 1.bmp (differing pixels)" 0 \
  "$(compare -metric AE "$work/out/chart.png" "$work/plot.bmp" null: 2>&1 || true)"
check "chart.bmp: a complete BMP of 24 bits, the chart's size in X pixels" \
  "yes BM $(x_px 649) $(x_px 465) 24" \
  "$(yes_if bmp_complete "$work/out/chart.bmp") $(head -c 2 "$work/out/chart.bmp") $(od -An -tu4 --endian=little -j18 -N8 "$work/out/chart.bmp" | xargs) $(od -An -tu2 --endian=little -j28 -N2 "$work/out/chart.bmp" | xargs)"
check "chart.bmp equals 1.bmp byte for byte" yes "$(yes_if cmp -s "$work/out/chart.bmp" "$work/plot.bmp")"

check "chart.svg is well-formed XML" yes "$(yes_if xmllint --noout "$work/out/chart.svg")"
check "chart.svg: the chart's logical size as its view box" 'viewBox="0 0 649 465"' \
  "$(grep -o 'viewBox="[^"]*"' "$work/out/chart.svg" | head -n1)"
rsvg-convert -w 649 -h 465 "$work/out/chart.svg" -o "$work/svg.png" || true
check "chart.svg renders with rsvg-convert at 649x465" "PNG 649x465" "$(png_size "$work/svg.png")"

check "chart.pdf: a PDF file, complete" "%PDF- %%EOF" \
  "$(head -c 5 "$work/out/chart.pdf") $(tail -c 6 "$work/out/chart.pdf" | tr -d '\r\n')"
# 649 x 465 pixels at 96 dpi are 486.75 x 348.75 points; a PDF page has
# whole points here, so 487 x 349.
check "chart.pdf: one page of the chart's size" "Pages: 1 Page size: 487 x 349 pts" \
  "$(pdfinfo "$work/out/chart.pdf" 2>/dev/null | grep -E '^(Pages|Page size):' | tr -s ' ' | xargs)"
pdftoppm -scale-to-x 649 -scale-to-y 465 -singlefile -png "$work/out/chart.pdf" "$work/pdf" || true
check "chart.pdf renders with pdftoppm at 649x465" "PNG 649x465" "$(png_size "$work/pdf.png")"

csv=$work/out/points.csv
check "points.csv: header series,x,y,plot, 723 lines, each ended by CRLF" \
  "series,x,y,plot 723 723" \
  "$(head -n1 "$csv" | tr -d '\r') $(wc -l <"$csv") $(grep -c $'\r$' "$csv")"
tr -d '\r' <"$csv" >"$work/points.txt"
check "points.csv: every row a point of the plot, numbers with a decimal point" ok \
  "$(check_points "$work/points.txt" . , e)"
check "points.csv: shortest round-trip numbers (row 3)" \
  "Series1,0.008726646259971648,1.9634704871341353,1" \
  "$(sed -n 3p "$work/points.txt")"

# --- The vector pictures against the PNG, at 100 % where both are drawn in
# the same pixels.
if [ "$percent" -eq 100 ]; then
  for rendering in svg pdf; do
    picture_close "$work/$rendering.png" "$work/out/chart.png" || true
    echo "  $rendering: ${picture_differing:-?} blocks differ"
    check "the $rendering rendering is close to the PNG (under 1 % of blocks differ)" yes \
      "$(yes_if picture_close "$work/$rendering.png" "$work/out/chart.png")"
  done
  rsvg-convert -w 649 -h 465 "$work/empty.svg" -o "$work/empty-svg.png" || true
  picture_close "$work/empty-svg.png" "$work/out/chart.png" || true
  echo "  empty chart's svg: ${picture_differing:-?} blocks differ"
  check "the measure tells the empty chart's SVG from the plotted PNG" "yes no" \
    "$(yes_if test -n "$picture_differing") $(yes_if picture_close "$work/empty-svg.png" "$work/out/chart.png")"
fi

# --- "Показать всё" is disabled while the ranges are automatic: Up, with
# no item highlighted, goes to the last item, "Анализ устойчивости…", then
# "Показать режим", and passes the separator and "Показать всё" to
# "Сохранить данные…". Escape cancels its dialog, which saves nothing.
read -r px py <<<"$(chart_point "${in_plot[@]}")"
open_menu_at "$px" "$py"
keys Up Up Up Return
check "Up Return on the automatic chart runs Сохранить данные… (Показать всё is disabled)" yes \
  "$(yes_if x_session_wait 30 x_active_titled "Сохранить данные")"
listing=$(ls -A "$work" "$work/out")
keys Escape
await 30 "Form1 to be active again after the cancelled dialog" x_window_active "$window"
check "a cancelled dialog saves nothing" "$listing" "$(ls -A "$work" "$work/out")"

# --- A right-button drag in the plot scrolls and opens no menu: the next
# click's menu is the only one opened since.
await 30 "xev to report the menu's last unmap" xev_caught_up
maps_before=$(menu_maps)
# The drags go step by step, as a hand makes them, each step seen on the
# screen before the next: Qt drops a pointer motion while a later one waits
# in its queue, even one behind a button's release, so a drag sent at once
# can reach the chart as a bare press and release.
read -r sx sy <<<"$(chart_point 300 200)"
xdotool mousemove "$sx" "$sy" mousedown 3 mousemove $((sx + $(x_px 30))) $((sy + $(x_px 20)))
check "a right-button drag in the plot scrolls the chart" yes \
  "$(yes_if x_session_wait 30 chart_differs "$work/plot.bmp")"
xdotool mousemove $((sx + $(x_px 60))) $((sy + $(x_px 40))) mouseup 3
park_pointer
# Had the drag opened a menu, this click would close it (and maybe open
# another): either no menu shows or two have opened.
xdotool mousemove "$ax" "$ay" click 3
shown=no
x_session_wait 30 menu_shows_at "$ax" "$ay" && x_session_wait 30 xev_saw_open && shown=yes
check "the drag opened no menu: the next click's menu shows, the one opened since" "yes 1" \
  "$shown $(($(menu_maps) - maps_before))"
# "Показать всё" is enabled now: the third Up goes to it.
keys Up Up Up Return
park_pointer
x_session_wait 30 x_window_chart_is "$window" "$work/plot.bmp" || true
check "Показать всё after the scroll: the automatic picture (differing pixels)" 0 \
  "$x_window_chart_differing"

# --- A zoom (a left drag right-down in the plot), then "Показать всё".
# The outline shows while the button is held; the release zooms, and the
# chart is then neither the automatic picture nor the one with the outline.
read -r zx zy <<<"$(chart_point 150 100)"
xdotool mousemove "$zx" "$zy" mousedown 1 mousemove $((zx + $(x_px 300))) $((zy + $(x_px 200)))
check "a left drag in the plot shows the zoom outline" yes \
  "$(yes_if x_session_wait 30 shot_differs_from "$work/plot.bmp")"
cp "$work/shot.png" "$work/outline.png"
xdotool mouseup 1
check "its release zooms" yes \
  "$(yes_if x_session_wait 30 shot_differs_from "$work/plot.bmp" "$work/outline.png")"
park_pointer
run_menu_item 5
park_pointer
x_session_wait 30 x_window_chart_is "$window" "$work/plot.bmp" || true
check "Показать всё after the zoom: the automatic picture (differing pixels)" 0 \
  "$x_window_chart_differing"

# --- A save over a read-only file in a read-only folder fails with the
# failure box and leaves the old file whole. The dialog asks first whether
# to replace it, in Russian whatever the locale (Qt's own translation): Д
# answers "&Да".
mkdir "$work/locked"
printf 'the old picture\n' >"$work/locked/old.png"
cp "$work/locked/old.png" "$work/old.png"
chmod 444 "$work/locked/old.png"
chmod 555 "$work/locked"
save_through_dialog 3 "Сохранить изображение" "$work/locked/old.png"
# The question is a box of the dialog's title over the dialog.
question_active() {
  [ "$(xdotool getactivewindow)" != "$dialog" ] && x_active_titled "Сохранить изображение"
}
await 30 "the question whether to replace old.png" question_active
keys Cyrillic_de
failure_box() {
  local id
  for id in $(x_windows_titled power-angle); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: no' || continue
    echo "$id"
    return 0
  done
  return 1
}
# check_failure_box WHAT MESSAGE: the failure box shows, its text (copied
# with Ctrl+C) is MESSAGE, and Return closes it, giving Form1 back.
check_failure_box() {
  local box=""
  x_session_wait 30 failure_box && box=$(failure_box)
  check "$1 shows the failure box" yes "$(yes_if [ -n "$box" ])"
  [ -n "$box" ] || exit 1
  await 30 "the failure box to be active" x_window_active "$box"
  copied=$(clipboard_after 30 keys ctrl+c)
  check "$1: failure box text" "---------------------------
power-angle
---------------------------
$2
---------------------------
OK
---------------------------" "$copied"
  keys Return
  await 30 "Form1 to be active again after the failure box" x_window_active "$window"
}
check_failure_box "the failed save" "Cannot create file \"$work/locked/old.png\". Permission denied."
check "the old file is whole" yes "$(yes_if cmp -s "$work/old.png" "$work/locked/old.png")"
check "nothing else is left in the folder" old.png "$(ls -A "$work/locked")"
chmod 755 "$work/locked"

# --- A name whose extension the picture dialog does not offer is refused
# with the failure box, as the command line refuses it, and nothing is
# written.
listing=$(ls -A "$work/out")
save_through_dialog 3 "Сохранить изображение" "$work/out/chart.jpg"
check_failure_box "a .jpg name" \
  "Файл \"chart.jpg\" не сохранён: расширение должно быть .png, .svg, .pdf или .bmp."
check "the refused name wrote nothing" "$listing" "$(ls -A "$work/out")"

stop_xev
e2e_close_with_alt_f4

e2e_finish
