#!/usr/bin/env bash
# End-to-end test of the language of Qt's own parts in the real program
# under Xvfb with openbox: the chart's save dialog asks in Qt's words before
# it replaces a file, and the key that answers tells the language.
# - With Qt's Russian translation (qtbase_ru.qm in Qt's translations folder)
#   it asks in Russian in every locale, LANG=C too: "Д" answers "&Да".
# - Without the file the program still runs, in English: "Y" answers
#   "&Yes". A qt.conf beside a copy of the program makes the file missing
#   as an uninstalled qt6-translations-l10n would: its Translations path is
#   an empty folder, its other paths Qt's own.
# Each time the file is replaced by the chart's PNG and the window then
# closes with exit code 0.
#
#   tests/e2e/qt_translation_e2e.sh path/to/power-angle
#
# POWER_ANGLE_DISPLAY=:N picks the X display; otherwise Xvfb takes a free one.
set -euo pipefail

program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"
x_session_require "${x_session_tools[@]}" setxkbmap qtpaths6 || exit 1
# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"

# The program where Qt finds no qtbase_ru.qm.
mkdir "$work/untranslated" "$work/no-translations"
cp "$program" "$work/untranslated/"
printf '[Paths]\nPrefix=%s\nPlugins=%s\nTranslations=%s\n' \
  "$(qtpaths6 --query QT_INSTALL_PREFIX)" "$(qtpaths6 --query QT_INSTALL_PLUGINS)" \
  "$work/no-translations" >"$work/untranslated/qt.conf"
untranslated=$work/untranslated/$(basename "$program")

# The question whether to replace a file, over the dialog: a box of the
# dialog's title that is not the dialog.
dialog=""
question_active() {
  [ "$(xdotool getactivewindow)" != "$dialog" ] && x_active_titled "Сохранить изображение"
}
# A pop-up menu of the program shows: an override-redirect window taller
# than the read-out's tooltip.
menu_shows() {
  local id
  for id in $(xdotool search --onlyvisible --class '^power-angle$' 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    (($(x_window_client "$id" | cut -d' ' -f4) > $(x_px 90))) && return 0
  done
  return 1
}
is_png() { [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '211PNG' ]; }

# replace_answering NAME LOCALE PROGRAM KEY: starts PROGRAM in LOCALE (the
# variables given), saves the chart through "Сохранить изображение…" over
# an existing old.png and answers the question with KEY.
replace_answering() {
  local name=$1 locale=$2 binary=$3 key=$4
  local dir=$work/$name
  mkdir "$dir"
  printf 'the old file\n' >"$dir/old.png"
  # shellcheck disable=SC2086  # the locale's variables
  e2e_launch "$dir" env -u LC_ALL $locale "$binary"
  window=$(x_window_await_active Form1) || e2e_give_up
  read -r cx cy _ <<<"$(x_window_client "$window")"
  # A right-button click in the plot opens the chart's menu; its third item.
  xdotool mousemove $((cx + x_chart_left + 300)) $((cy + x_chart_top + 200)) click 3
  await 30 "the chart's menu" menu_shows
  keys Down Down Down Return
  await 30 "the save dialog" x_active_titled "Сохранить изображение"
  dialog=$(xdotool getactivewindow)
  keys ctrl+a
  xdotool type --delay 60 old.png
  keys Return
  await 30 "the question whether to replace old.png" question_active
  keys "$key"
  x_session_wait 30 is_png "$dir/old.png" || true
  check "$name: $key answers the question, the chart replaces old.png" yes \
    "$(yes_if is_png "$dir/old.png")"
  # Closed within moments of showing, the question may leave openbox's focus
  # on no window (in either language): the window is activated again, as a
  # click on it would, and closed with Alt+F4.
  x_session_wait 5 x_window_active "$window" || xdotool windowactivate "$window"
  await 30 "Form1 to be active again" x_window_active "$window"
  e2e_close_with_alt_f4
}

x_session_start
e2e_cyrillic_keys
echo "display $DISPLAY"
replace_answering russian-in-c "LANG=C" "$program" Cyrillic_de
replace_answering russian-in-ru "LANG=ru_RU.UTF-8" "$program" Cyrillic_de
replace_answering english-without-the-file "LANG=C" "$untranslated" y

e2e_finish
