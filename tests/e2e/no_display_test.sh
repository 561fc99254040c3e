#!/usr/bin/env bash
# Without any display the program says so on stderr and ends with exit
# code 1, instead of being aborted by Qt.
#
#   tests/e2e/no_display_test.sh path/to/power-angle
set -uo pipefail
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$err"
status=$?
if [ "$status" -ne 1 ]; then
  echo "FAILED: exit code $status, expected 1"
  cat "$err"
  exit 1
fi
if ! grep -q 'power-angle: no display (DISPLAY is not set)' "$err"; then
  echo "FAILED: unexpected message:"
  cat "$err"
  exit 1
fi
echo "ok: exit code 1 with: $(cat "$err")"
