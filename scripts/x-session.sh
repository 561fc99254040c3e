# shellcheck shell=bash
# A virtual X display with a window manager, for driving the real program.
# Sourced by scripts/run, scripts/screenshot, scripts/wayland-session.sh and
# the end-to-end tests.
#
#   x_session_require TOOL...  fails, naming every missing TOOL, unless all are
#                              installed; "${x_session_tools[@]}" are the
#                              ones the functions below run
#   x_session_start [PERCENT [WIDTHxHEIGHT]]
#                      starts Xvfb (display $POWER_ANGLE_DISPLAY, or a free one
#                      chosen by Xvfb) and openbox; exports DISPLAY. PERCENT
#                      (100 unless given) is the desktop's scale: the screen
#                      has Xft.dpi 96 * PERCENT / 100, from which Qt takes its
#                      device pixel ratio (192: 2), and WIDTHxHEIGHT logical
#                      pixels (1280x1024 unless given), PERCENT / 100 times
#                      as many X pixels; sets x_session_percent to PERCENT
#   x_session_stop     stops what x_session_start started, by process id
#   x_px N             the designed length N in X pixels on that desktop,
#                      rounded as Qt rounds it
#
#   x_session_wait SECONDS COMMAND...        runs COMMAND every 0.1 s until it
#                                            succeeds; fails after SECONDS
#   x_session_await SECONDS WHAT COMMAND...  the same, and on a timeout says
#                                            on stderr what it waited for
#
#   x_window_find TITLE_REGEX     prints the first visible window whose
#                                 title matches; fails if there is none
#   x_window_active WINDOW        succeeds while WINDOW is the active one
#   x_window_await_active TITLE   waits (20 s) for a visible window titled
#                                 TITLE (an anchored regex) and (10 s more)
#                                 for it to be active, and prints it; on a
#                                 timeout says on stderr what it waited for
#                                 and fails
#   x_windows_titled TITLE        prints the program's visible windows
#                                 titled TITLE exactly, read from
#                                 _NET_WM_NAME, in any locale
#   x_active_titled TITLE         succeeds while one of them is the active
#                                 window
#   x_popups MIN_HEIGHT           prints "ID X Y WIDTH HEIGHT" for each of
#                                 the program's visible pop-ups (its
#                                 override-redirect windows: menus, lists,
#                                 tooltips) taller than MIN_HEIGHT X pixels
#   x_window_client WINDOW        prints its client area "X Y WIDTH HEIGHT"
#                                 in screen coordinates
#   x_window_client_size_is WINDOW WIDTH HEIGHT
#                                 succeeds while its client area is WIDTH x
#                                 HEIGHT
#   x_window_frame WINDOW         prints its outer frame "X Y WIDTH HEIGHT":
#                                 the client area with the window manager's
#                                 border; fails until the window is framed
#   x_window_chart_shot WINDOW PNG
#                                 takes the program's chart as the screen
#                                 shows it (x_chart_* below, in Panel1,
#                                 which fills WINDOW's client area) into
#                                 the picture file PNG; runs import
#   x_window_chart_is WINDOW BMP  succeeds when the program's chart as the
#                                 screen shows it (x_chart_* below, in
#                                 Panel1, which fills WINDOW's client
#                                 area) is BMP pixel for pixel; sets
#                                 x_window_chart_differing to the number of
#                                 differing pixels; runs import and compare
#   bmp_complete FILE             succeeds once FILE is a BMP as long as its
#                                 header says
#
# x_chart_left, x_chart_top, x_chart_width, x_chart_height: the chart's
# designed rectangle in Panel1, in logical pixels, as the program has it in
# chart/core/chart_config.h (kChartLeft ...), for every script that looks at
# the chart.
#
# Xvfb runs with -noreset so the server survives its last client, with a
# 24-bit screen at 96 dpi, the resolution the window was designed for, or a
# multiple of it for a scaled desktop.

# shellcheck disable=SC2034  # read by the scripts that source this file
x_session_tools=(Xvfb xdpyinfo openbox xprop xwininfo xdotool)
x_session_pids=()
x_session_dir=""
x_session_percent=100
x_window_chart_differing=""
x_chart_left=48
x_chart_top=168
x_chart_width=649
x_chart_height=465

x_session_require() {
  local tool missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if ((${#missing[@]} > 0)); then
    echo "missing ${missing[*]}: run scripts/install-deps (--tests for the tests)" >&2
    return 1
  fi
}

x_session_wait() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)); then return 1; fi
    sleep 0.1
  done
}

x_session_await() {
  local seconds=$1 what=$2
  shift 2
  x_session_wait "$seconds" "$@" && return 0
  echo "timed out after $seconds s waiting for $what" >&2
  return 1
}

x_window_find() {
  local found
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
  [ -n "$found" ] && echo "$found"
}

x_window_active() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

x_window_await_active() {
  local found
  x_session_await 20 "the window $1" x_window_find "^$1\$" || return 1
  found=$(x_window_find "^$1\$")
  x_session_await 10 "$1 to be active" x_window_active "$found" || return 1
  echo "$found"
}

# With the C library's locale "C" (it has no ru_RU) Qt writes a title's
# UTF-8 bytes into WM_NAME as Latin-1, which xdotool's search by name reads;
# _NET_WM_NAME holds them as they are.
x_windows_titled() {
  local id
  for id in $(xdotool search --onlyvisible --class '^power-angle$' 2>/dev/null); do
    [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] &&
      echo "$id"
  done
  return 0
}

x_active_titled() { x_windows_titled "$1" | grep -qx "$(xdotool getactivewindow 2>/dev/null)"; }

x_popups() {
  local id info geometry
  for id in $(xdotool search --onlyvisible --class '^power-angle$' 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Override Redirect State: yes' <<<"$info" || continue
    geometry=$(x_window_client "$id") || continue
    (($(cut -d' ' -f4 <<<"$geometry") > $1)) || continue
    echo "$id $geometry"
  done
}

x_window_client() {
  local info
  info=$(xwininfo -id "$1") || return 1
  awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
       /^ *Width:/ {w = $2} /^ *Height:/ {h = $2}
       END {if (x == "" || y == "" || w == "" || h == "") exit 1; print x, y, w, h}' <<<"$info"
}

x_window_client_size_is() {
  local client
  client=$(x_window_client "$1") || return 1
  [ "${client#* * }" = "$2 $3" ]
}

x_window_frame() {
  local client extents x y w h
  client=$(x_window_client "$1") || return 1
  read -r x y w h <<<"$client"
  # "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"; "not found."
  # until the window manager has framed the window.
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS) || return 1
  local number='([0-9]+)'
  [[ $extents =~ =\ *$number,\ *$number,\ *$number,\ *$number ]] || return 1
  local left=${BASH_REMATCH[1]} right=${BASH_REMATCH[2]}
  local top=${BASH_REMATCH[3]} bottom=${BASH_REMATCH[4]}
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

x_window_chart_shot() {
  local client x y crop
  client=$(x_window_client "$1") || return 1
  read -r x y _ <<<"$client"
  crop="$(x_px $x_chart_width)x$(x_px $x_chart_height)"
  crop+="+$((x + $(x_px $x_chart_left)))+$((y + $(x_px $x_chart_top)))"
  import -window root -crop "$crop" +repage "$2"
}

x_window_chart_is() {
  x_window_chart_shot "$1" "$x_session_dir/chart.png" || return 1
  x_window_chart_differing=$(compare -metric AE "$2" "$x_session_dir/chart.png" null: 2>&1)
  [ "$x_window_chart_differing" = 0 ]
}

bmp_complete() {
  local size
  [ -f "$1" ] && [ "$(head -c 2 "$1")" = BM ] || return 1
  # bfSize, a little-endian 32-bit number at offset 2.
  size=$(od -An -tu4 --endian=little -j2 -N4 "$1" | tr -d ' ')
  [ -n "$size" ] && [ "$size" = "$(stat -c %s "$1")" ]
}

# shellcheck disable=SC2120  # both arguments are optional
x_session_start() {
  local percent=${1:-100} logical=${2:-1280x1024}
  x_session_percent=$percent
  local dpi=$((96 * percent / 100))
  local width=$((${logical%x*} * percent / 100)) height=$((${logical#*x} * percent / 100))
  x_session_dir=$(mktemp -d)
  local args=(-noreset -nolisten tcp -screen 0 "${width}x${height}x24" -dpi "$dpi")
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
    DISPLAY=":$(head -n1 "$x_session_dir/display")"
    export DISPLAY
  fi
  x_session_wait 20 xdpyinfo || {
    echo "display $DISPLAY does not answer:" >&2
    cat "$x_session_dir/xvfb.log" >&2
    return 1
  }
  if [ "$percent" -ne 100 ]; then
    # What xrdb would load: the resource Qt reads the desktop's scale from.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:"$'\t'"$dpi"$'\n'
  fi
  openbox >"$x_session_dir/openbox.log" 2>&1 &
  x_session_pids+=($!)
  x_session_wait 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || {
    echo "openbox did not start:" >&2
    cat "$x_session_dir/openbox.log" >&2
    return 1
  }
}

x_px() { echo $((($1 * x_session_percent + 50) / 100)); }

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
