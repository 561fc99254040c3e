#!/usr/bin/env bash
# End-to-end test with a real screen reader: Orca reads the real program
# under Xvfb with openbox, on a session bus and an AT-SPI bus of the test's
# own, speaking through speech-dispatcher with espeak-ng into ALSA's "null"
# device. What Orca says is read from its debug file ("SPEECH OUTPUT:"
# lines). Tabbing through the window, Orca names the fields Uc, Eq, Xd and B
# and the buttons; Space on "Построение графика" plots, and Orca then speaks
# the chart's new description (the chart's notification); so it does after
# a zoom and a scroll with the mouse, and the keyboard focus stays on the
# button throughout.
#
#   tests/e2e/orca_e2e.sh path/to/power-angle
#
# POWER_ANGLE_DISPLAY=:N picks the X display; otherwise Xvfb takes a free one.
# Nothing of the user's is read or changed: HOME and the XDG folders are the
# test's own, with Orca's settings and the speech server's configuration in
# them. Everything the test starts is stopped when it ends, however it ends.
set -euo pipefail

program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"

espeak_module=/usr/lib/speech-dispatcher-modules/sd_espeak-ng
x_session_require "${x_session_tools[@]}" orca speech-dispatcher dbus-daemon script || exit 1
if [ ! -x "$espeak_module" ] || [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
  echo "missing speech-dispatcher-espeak-ng or at-spi2-core: run scripts/install-deps --tests" >&2
  exit 1
fi

# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"
# An interrupted or terminated test still runs the cleanup (the EXIT trap).
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source-path=SCRIPTDIR source=session-bus.sh
source "$here/session-bus.sh"
# The speech server and Orca carry the session's marker too, and so does
# the synthesiser the speech server starts: the cleanup finds each of them
# by it.
marker=$session_bus_marker
speech_pid=""
orca_pid=""

# Ends Orca, the speech server and the session bus; what the bus started
# ends with it.
orca_session_end() {
  stop_pid "$orca_pid"
  stop_pid "$speech_pid"
  orca_pid="" speech_pid=""
  session_bus_end
}
# What the bus and the speech server started ends with them; whatever has
# not within 10 s is ended here.
orca_session_stop() {
  orca_session_end
  session_bus_reap
}
e2e_extra_cleanup=orca_session_stop

# A home of the test's own, with Orca's settings and the speech server's
# configuration in it.
session_bus_home
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$work/orca" "$work/bin"

# The speech server reads this configuration, not the user's or the
# system's: audio through ALSA into its "null" device, espeak-ng as the
# synthesiser, and no second server spawned by a client.
speechd_conf=$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf
cat >"$speechd_conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DisableAutoSpawn
EOF

# Orca is made for one per user: it refuses to start while another Orca of
# the same user runs anywhere on the machine (it asks pgrep for processes
# named "orca"), and one started with --replace kills every other. This one
# has a display and buses of its own and stays out of that: its pgrep finds
# no other Orca, and it keeps the name of its interpreter, "python3", where
# Orca would rename its process "orca" (through setproctitle, which it
# tries first).
cat >"$work/bin/pgrep" <<'EOF'
#!/bin/sh
exit 1
EOF
chmod +x "$work/bin/pgrep"
mkdir "$work/python"
cat >"$work/python/setproctitle.py" <<'EOF'
def setproctitle(title):
    pass
EOF

x_session_start
echo "display $DISPLAY"

# The session bus, on a socket in the test's folder. It passes its
# environment, with the marker, to the services it starts.
session_bus_start

# The speech server, in the foreground, never ending for want of clients.
mkdir "$work/speechd"
env "$marker" speech-dispatcher --run-single --timeout 0 --log-dir "$work/speechd" \
  >"$work/speechd.log" 2>&1 &
speech_pid=$!
await 20 "the speech server's socket" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
check "the speech server reads the test's configuration" yes \
  "$(yes_if grep -qrF "Configuration has been read from \"$speechd_conf\"" "$work/speechd.log" "$work/speechd")"

# Orca through the interpreter its first line names (a python3 earlier in
# PATH may lack its modules). Orca writes its debug file without flushing,
# so it writes it to a terminal, where each line goes out as it ends: to
# the terminal of script(1), which copies it to orca.log as it comes.
orca_script=$(command -v orca)
orca_interpreter=$(sed -n '1s/^#! *\([^ ]*\).*$/\1/p' "$orca_script")
orca_command=$(printf '%q ' env "$marker" PATH="$work/bin:$PATH" PYTHONPATH="$work/python" \
  "$orca_interpreter" "$orca_script" --disable braille --user-prefs "$work/orca" \
  --debug-file /dev/stdout)
orca_debug=$work/orca.log
script --quiet --flush --command "$orca_command" /dev/null </dev/null >"$orca_debug" 2>&1 &
orca_pid=$!

# orca_said TEXT: whether Orca has spoken TEXT, a whole utterance.
orca_said() { orca_said_times "$1" 1; }
# orca_said_times TEXT N: whether Orca has spoken TEXT at least N times.
orca_said_times() { [ "$(grep -cF -- "SPEECH OUTPUT: '$1'" "$orca_debug" 2>/dev/null)" -ge "$2" ]; }
# What Orca has spoken, one utterance a line.
# ("SPEECH OUTPUT: 'Uc text.'{'established': False}").
orca_speech() { sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)' *{.*$/\1/p" "$orca_debug" 2>/dev/null; }
# The notifications Orca has spoken, each once, in order.
orca_notifications() { orca_speech | grep '^notification ' | awk '!seen[$0]++'; }
notification_count_is() { [ "$(orca_notifications | wc -l)" -eq "$1" ]; }

orca_gone() {
  echo "Orca ended early:" >&2
  tail -n 20 "$orca_debug" >&2
  e2e_give_up
}
# orca_await SECONDS WHAT COMMAND...: await, and gives up at once when Orca
# is no longer there to speak.
orca_await() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    process_ended "$orca_pid" && orca_gone
    if ((SECONDS >= deadline)); then
      echo "timed out after $seconds s waiting for $what; Orca said:" >&2
      orca_speech >&2
      echo "The end of Orca's output:" >&2
      tail -n 15 "$orca_debug" >&2
      e2e_give_up
    fi
    sleep 0.1
  done
}
orca_await_said() { orca_await 30 "Orca to say \"$1\"" orca_said "$1"; }

# Orca listens to the AT-SPI bus from this line on.
orca_ready() { grep -qF "ORCA: Starting ATSPI registry." "$orca_debug" 2>/dev/null; }
orca_await 60 "Orca to start" orca_ready

mkdir "$work/run"
e2e_launch "$work/run" env "$marker" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
window=$(x_window_await_active Form1) || e2e_give_up
echo "ok: the program shows Form1"

# The window, then the field with the focus, named by its label.
orca_await_said "Form1 frame."
orca_await_said "Uc text."
echo "ok: Orca names the window and the field Uc"

# The tab order is Uc, Eq, Xd, B, Button1, Memo1, Button2. Each Tab waits
# for Orca to name the control it reaches.
for name in "Eq text." "Xd text." "B text." "расчёт мощности push button." \
  "Журнал результатов text." "Построение графика push button."; do
  keys Tab
  orca_await_said "$name"
  echo "ok: Tab, Orca says \"$name\""
done

check "nothing is announced before the plot" "" "$(orca_notifications)"

keys space
plotted="notification Series1: 361 точка; Series2: 361 точка; x от 0 до 3.14159265358979; y от 0 до 225; кривая 1: δ0 = 45.33°, Kз = 40.6 %"
orca_await_said "$plotted"
echo "ok: Space on Построение графика, Orca says \"$plotted\""

# A zoom: a left drag down and to the right inside the plot, then a scroll:
# a right drag to the left. Each press follows its move at once, before the
# read-out's tooltip can show under the pointer.
# chart_drag BUTTON X1 Y1 X2 Y2 X3 Y3: press at the first chart point, move
# through the second to the third, release (designed pixels of the chart).
chart_drag() {
  local button=$1
  shift
  xdotool mousemove --window "$window" $((x_chart_left + $1)) $((x_chart_top + $2)) \
    mousedown "$button" \
    mousemove --window "$window" $((x_chart_left + $3)) $((x_chart_top + $4)) \
    mousemove --window "$window" $((x_chart_left + $5)) $((x_chart_top + $6)) mouseup "$button"
}
chart_drag 1 200 120 330 200 460 300
orca_await 30 "Orca to announce the zoom" notification_count_is 2
zoomed=$(orca_notifications | sed -n 2p)
echo "ok: a zoom, Orca says \"$zoomed\""
check "the zoom is announced with the points and the new ranges" yes \
  "$(yes_if grep -qE '^notification Series1: 361 точка; Series2: 361 точка; x от [0-9.]+ до [0-9.]+; y от [0-9.]+ до [0-9.]+; кривая 1: δ0 = 45\.33°, Kз = 40\.6 %$' <<<"$zoomed")"

chart_drag 3 300 100 250 100 200 100
orca_await 30 "Orca to announce the scroll" notification_count_is 3
scrolled=$(orca_notifications | sed -n 3p)
echo "ok: a scroll, Orca says \"$scrolled\""
check "the scroll keeps the y range and moves the x range" \
  "${zoomed##*; y от }" "${scrolled##*; y от }"

# The focus never left the button: Shift+Tab goes back to the result log.
keys shift+Tab
orca_await 30 "Orca to say \"Журнал результатов text.\" again" \
  orca_said_times "Журнал результатов text." 2
echo "ok: the focus stayed on Построение графика"

echo "Orca said:"
orca_speech | sed 's/^/  /'

# Qt's accessibility bridge keeps a copy of each key event until the AT-SPI
# registry has answered whether a screen reader takes the key, and a copy
# still waiting when the program ends is never freed: in the sanitizer build
# LeakSanitizer reported the Alt+F4 that closes the window, in about half
# of the runs. So the screen-reader session ends first, the program alone
# left of it; with no accessibility bus, Qt passes keys on at once.
orca_session_end
only_the_program_left() { [ "$(marked_processes)" = "$program_pid" ]; }
await 10 "the screen-reader session to end" only_the_program_left
e2e_close_with_alt_f4
orca_session_stop
check "every process of the screen-reader session has ended" "" "$(marked_processes)"

e2e_finish
