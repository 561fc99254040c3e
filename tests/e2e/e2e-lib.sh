# shellcheck shell=bash
# The harness the end-to-end tests share; sourced after scripts/x-session.sh
# (or scripts/wayland-session.sh, which sources it).
#
#   work             a scratch directory of the test's own, removed at exit
#   program_pid      the program under test, once started; stopped at exit
#   window           its window Form1 on X, once e2e_start_on_x has found it
#   check D E A      one check: prints "ok: D" or "FAILED: D" with E and A
#   yes_if C…        prints "yes" if C succeeds, "no" if not, for a check
#   await S WHAT C…  waits for C; a timeout ends the test
#   e2e_give_up      ends the test, which cannot go on
#   e2e_launch DIR COMMAND…     starts the program through COMMAND in DIR
#   e2e_start_on_x DIR PROGRAM  starts the program on X, waits for Form1
#   e2e_stop_program stops the program (also at exit)
#   e2e_close_with_alt_f4  closes the window; the program must end with 0
#   e2e_finish       exits 1 if a check failed
#   e2e_cyrillic_keys  gives the keyboard a Russian layout beside the US one
#
# At exit, also on SIGINT and SIGTERM (which fail the test), the program's
# output is shown when the test failed, and x_session_stop runs (a test that starts Weston too sets
# e2e_extra_cleanup to wl_session_stop).

work=$(mktemp -d)
program_pid=""
failures=0
e2e_extra_cleanup=""

e2e_stop_program() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  program_pid=""
}

e2e_cleanup() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -s "$work/program.log" ]; then
    echo "program output:"
    cat "$work/program.log"
  fi
  e2e_stop_program
  if [ -n "$e2e_extra_cleanup" ]; then "$e2e_extra_cleanup"; fi
  x_session_stop
  rm -rf "$work"
}
trap e2e_cleanup EXIT
# Interrupted or terminated (Ctrl+C, timeout, a cancelled job), the test
# fails, and the EXIT trap still stops what it started.
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source-path=SCRIPTDIR source=check.sh
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/check.sh"

yes_if() { if "$@"; then echo yes; else echo no; fi; }

# e2e_give_up: ends the test, which cannot go on without what it waited for
# (on stderr, as it may come from a command substitution).
e2e_give_up() {
  echo "FAILED: the test cannot go on without it" >&2
  exit 1
}

# await SECONDS WHAT COMMAND...: waits for COMMAND to succeed; the test
# cannot go on without it, so a timeout ends the test.
await() {
  x_session_await "$@" || e2e_give_up
}

# e2e_launch DIRECTORY COMMAND...: runs COMMAND, which starts the program, in
# DIRECTORY, in a known locale ("." as the decimal separator) and with its
# output in $work/program.log; sets program_pid.
e2e_launch() {
  local directory=$1
  shift
  (cd "$directory" && exec env LC_ALL=C.UTF-8 LANG=C.UTF-8 "$@" >"$work/program.log" 2>&1) &
  program_pid=$!
}

# e2e_start_on_x DIRECTORY PROGRAM: launches PROGRAM on the X display in
# DIRECTORY (e2e_launch) and waits until its window Form1 shows and is
# active; sets program_pid and window.
e2e_start_on_x() {
  e2e_launch "$1" "$2"
  # shellcheck disable=SC2034  # read by the tests
  window=$(x_window_await_active Form1) || e2e_give_up
}

keys() { xdotool key --delay 60 "$@"; }

# A Russian layout as the keyboard's second group (setxkbmap comes with
# Xvfb), so that `keys Cyrillic_de` presses a key that is there. Without
# it xdotool maps a spare key to the letter for the moment of the press,
# and openbox, reloading its keys after that, gives the focus back to no
# window when the next one closes. Call it before the program starts.
e2e_cyrillic_keys() { setxkbmap -layout us,ru; }

process_ended() { ! kill -0 "$1" 2>/dev/null; }
clipboard_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
clipboard_changed() { ! clipboard_is marker; }
# The clipboard's text after COMMAND..., with a marker put there first so
# that a copy that did not happen cannot pass for an old one (it reads
# "marker"); waits up to SECONDS for the marker and then for the copy.
clipboard_after() {
  local seconds=$1
  shift
  printf 'marker' | xclip -selection clipboard -i
  await "$seconds" "the clipboard to hold the marker" clipboard_is marker
  "$@"
  x_session_wait "$seconds" clipboard_changed || true
  xclip -selection clipboard -o 2>/dev/null || true
}

# Closes the window as a user does (Alt+F4) and checks that the program
# ends, with exit code 0.
e2e_close_with_alt_f4() {
  xdotool key alt+F4
  if ! x_session_wait 10 process_ended "$program_pid"; then
    check "program ends after Alt+F4" ended "still running"
    return
  fi
  local status=0
  wait "$program_pid" || status=$?
  program_pid=""
  check "exit code" 0 "$status"
}

e2e_finish() {
  if [ "$failures" -ne 0 ]; then exit 1; fi
  echo "all end-to-end checks passed"
}
