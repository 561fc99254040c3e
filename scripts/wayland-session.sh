# shellcheck shell=bash
# A Wayland compositor (Weston) with no screen of its own, for showing the
# real program on Wayland. Sourced by the Wayland end-to-end test; it sources
# x-session.sh for x_session_require and the waiting helpers.
#
#   wl_session_start [x11]     starts weston on a 1280x1024 output drawn by
#                              its pixman renderer, so that screenshots hold
#                              pixels, in a private XDG_RUNTIME_DIR on a
#                              socket of its own; exports XDG_RUNTIME_DIR and
#                              WAYLAND_DISPLAY. Without an argument on the
#                              headless backend, which has no input devices;
#                              with "x11" in a window on the X display
#                              $DISPLAY, focused there, so that the keys
#                              xdotool sends go to the active Wayland window,
#                              with the pointer on the top panel's right end
#   wl_session_stop            stops it, by process id, removes the directory
#                              and gives XDG_RUNTIME_DIR back its old value
#   "${wl_session_tools[@]}" are the tools these functions run.
#
#   wl_window_find PID TITLE   prints the top-level window of process PID
#                              titled TITLE as weston's scene graph has it,
#                              once mapped: "X Y WIDTH HEIGHT CX CY CWIDTH
#                              CHEIGHT APP_ID", its whole surface (with the
#                              decorations the client draws) and the part
#                              the client declared opaque, its content
#                              (the whole surface if it declared none);
#                              fails while there is none
#   wl_screenshot FILE         writes the whole output to FILE (PNG)
#
# weston runs with --debug, which offers the screenshooter and the debug
# streams (the scene graph) to any client of this private socket, and with
# --idle-time=0, so that the output never fades to black.

# shellcheck source-path=SCRIPTDIR source=x-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x-session.sh"

# shellcheck disable=SC2034  # read by the scripts that source this file
wl_session_tools=(weston weston-debug weston-screenshooter)
wl_session_pid=""
wl_session_dir=""
wl_session_runtime_dir=""

wl_session_start() {
  wl_session_dir=$(mktemp -d)
  chmod 700 "$wl_session_dir"
  wl_session_runtime_dir=${XDG_RUNTIME_DIR-unset}
  export XDG_RUNTIME_DIR=$wl_session_dir
  export WAYLAND_DISPLAY=power-angle-test
  weston --backend="${1:-headless}-backend.so" --use-pixman --width=1280 --height=1024 \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config --debug \
    --log="$wl_session_dir/weston.log" >"$wl_session_dir/weston.out" 2>&1 &
  wl_session_pid=$!
  # The desktop shell's panel is up once weston has started its clients.
  x_session_wait 20 sh -c 'weston-debug scene-graph | grep -q "panel for output"' || {
    echo "weston did not start:" >&2
    cat "$wl_session_dir/weston.out" "$wl_session_dir/weston.log" >&2
    return 1
  }
  if [ "${1:-}" = x11 ]; then
    local window
    window=$(xdotool search --class '^Weston Compositor$' | head -n1) || true
    if [ -z "$window" ] || ! xdotool windowactivate --sync "$window"; then
      echo "weston's window on $DISPLAY cannot be focused" >&2
      return 1
    fi
    # Weston draws the pointer into its screenshots: it rests on the top
    # panel's right end, where no window goes.
    xdotool mousemove --window "$window" 1270 10
  fi
}

wl_session_stop() {
  if [ -n "$wl_session_pid" ]; then
    kill "$wl_session_pid" 2>/dev/null || true
    wait "$wl_session_pid" 2>/dev/null || true
  fi
  wl_session_pid=""
  [ -n "$wl_session_dir" ] || return 0
  rm -rf "$wl_session_dir"
  wl_session_dir=""
  unset WAYLAND_DISPLAY
  if [ "$wl_session_runtime_dir" = unset ]; then
    unset XDG_RUNTIME_DIR
  else
    export XDG_RUNTIME_DIR=$wl_session_runtime_dir
  fi
}

wl_window_find() {
  local graph
  graph=$(weston-debug scene-graph 2>/dev/null) || return 1
  # A view reads:
  #   View 0 (role xdg_toplevel, PID 42, surface ID 7, top-level window
  #           'Form1' of io.github.power_angle.PowerAngle, 0x55...):
  #     position: (67, 418) -> (1055, 910)
  #     [opaque: (70, 448) -> (1052, 907)]
  awk -v pid="$1" -v title="$2" '
    function numbers(line, n) {
      gsub(/->/, " ", line)
      gsub(/[^0-9-]+/, " ", line)
      return split(line, n, " ")
    }
    function report() {
      if (!found || x2 == "") return
      if (cx2 == "") { cx1 = x1; cy1 = y1; cx2 = x2; cy2 = y2 }
      print x1, y1, x2 - x1, y2 - y1, cx1, cy1, cx2 - cx1, cy2 - cy1, app_id
      done = 1
      exit
    }
    /^[ \t]*View / {
      report()
      found = 0
      label = "top-level window \047" title "\047"
      start = index($0, label)
      if ($0 !~ "role xdg_toplevel, PID " pid "," || start == 0) next
      found = 1; x2 = ""; cx2 = ""; app_id = ""
      rest = substr($0, start + length(label))
      if (substr(rest, 1, 4) == " of ") {
        app_id = substr(rest, 5)
        sub(/, 0x[0-9a-f]+\):$/, "", app_id)
      }
      next
    }
    found && /position:/ { numbers($0, n); x1 = n[1]; y1 = n[2]; x2 = n[3]; y2 = n[4] }
    found && /\[opaque:/ { numbers($0, n); cx1 = n[1]; cy1 = n[2]; cx2 = n[3]; cy2 = n[4] }
    END { if (!done) report(); if (!done) exit 1 }
  ' <<<"$graph"
}

wl_screenshot() {
  local dir shot
  dir=$(mktemp -d)
  # weston-screenshooter names its file after the time, in the current
  # directory.
  (cd "$dir" && weston-screenshooter) >/dev/null 2>&1 || {
    rm -rf "$dir"
    return 1
  }
  shot=$(find "$dir" -name '*.png' -print -quit)
  [ -n "$shot" ] && mv "$shot" "$1"
  local status=$?
  rm -rf "$dir"
  return "$status"
}
