# A virtual X display with a window manager, for driving the real program.
# Sourced by scripts/run, scripts/screenshot and the end-to-end test.
#
#   x_session_start    starts Xvfb (display $POWER_ANGLE_DISPLAY, or a free one
#                      chosen by Xvfb) and openbox; exports DISPLAY
#   x_session_stop     stops what x_session_start started, by process id
#
# Xvfb runs with -noreset so the server survives its last client, with a
# 24-bit screen at 96 dpi, the resolution the window was designed for.

x_session_pids=()
x_session_dir=""

x_session_wait() {  # x_session_wait SECONDS COMMAND...: polls until COMMAND succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)); then return 1; fi
    sleep 0.1
  done
}

x_session_start() {
  x_session_dir=$(mktemp -d)
  local args=(-noreset -nolisten tcp -screen 0 1280x1024x24 -dpi 96)
  if [ -n "${POWER_ANGLE_DISPLAY:-}" ]; then
    Xvfb "$POWER_ANGLE_DISPLAY" "${args[@]}" >"$x_session_dir/xvfb.log" 2>&1 &
    x_session_pids+=($!)
    export DISPLAY=$POWER_ANGLE_DISPLAY
  else
    # Xvfb writes the number of the free display it took to fd 3.
    Xvfb -displayfd 3 "${args[@]}" 3>"$x_session_dir/display" >"$x_session_dir/xvfb.log" 2>&1 &
    x_session_pids+=($!)
    x_session_wait 20 test -s "$x_session_dir/display" || {
      echo "Xvfb did not start:" >&2
      cat "$x_session_dir/xvfb.log" >&2
      return 1
    }
    export DISPLAY=":$(head -n1 "$x_session_dir/display")"
  fi
  x_session_wait 20 xdpyinfo || {
    echo "display $DISPLAY does not answer:" >&2
    cat "$x_session_dir/xvfb.log" >&2
    return 1
  }
  openbox >"$x_session_dir/openbox.log" 2>&1 &
  x_session_pids+=($!)
  x_session_wait 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || {
    echo "openbox did not start:" >&2
    cat "$x_session_dir/openbox.log" >&2
    return 1
  }
}

x_session_stop() {
  local i
  # Newest first: the window manager before its server.
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    kill "${x_session_pids[i]}" 2>/dev/null || true
    wait "${x_session_pids[i]}" 2>/dev/null || true
  done
  x_session_pids=()
  [ -n "$x_session_dir" ] && rm -rf "$x_session_dir"
  x_session_dir=""
}
