#!/usr/bin/env bash
# scripts/install-deps against stand-ins for id, dpkg-query, sudo and
# apt-get on a PATH without anything else that installs: nothing missing
# means no apt-get at all; missing packages are installed non-interactively
# as root and through sudo (which, like the real one, clears the
# environment); without sudo the script names the packages and the command
# for root, and fails.
#
#   tests/e2e/install_deps_test.sh [path/to/install-deps]
set -uo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
script=$(readlink -f "${1:-$here/../../scripts/install-deps}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/calls.log

# fakes NAME...: a PATH directory with bash, grep and env and the named
# stand-ins.
# shellcheck disable=SC2016  # the stand-ins expand their own variables
fakes() {
  local dir tool
  dir=$(mktemp -d "$work/bin.XXXX")
  for tool in bash grep env; do ln -s "$(command -v "$tool")" "$dir/$tool"; done
  for tool in "$@"; do
    case $tool in
      id) printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$dir/id" ;;
      # Installed unless named in $FAKE_MISSING; the package is the last argument.
      dpkg-query) printf '%s\n' '#!/bin/sh' 'for p; do :; done' \
        'case " $FAKE_MISSING " in *" $p "*) exit 1 ;; esac' \
        "printf 'install ok installed'" >"$dir/dpkg-query" ;;
      sudo) printf '#!/bin/sh\necho sudo >>%s\nexec /usr/bin/env -i PATH="$PATH" "$@"\n' \
        "$log" >"$dir/sudo" ;;
      apt-get) printf '#!/bin/sh\necho "apt-get $* (DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset})" >>%s\n' \
        "$log" >"$dir/apt-get" ;;
    esac
    chmod +x "$dir/$tool"
  done
  echo "$dir"
}
with_sudo=$(fakes id dpkg-query sudo apt-get)
without_sudo=$(fakes id dpkg-query apt-get)

update='apt-get update -qq (DEBIAN_FRONTEND=noninteractive)'
install='apt-get install -y -qq --no-install-recommends xclip imagemagick (DEBIAN_FRONTEND=noninteractive)'

failures=0
# case_ NAME PATH UID MISSING EXPECTED_STATUS EXPECTED_CALLS STDERR_PATTERN
# An empty pattern means nothing on stderr.
case_() {
  local name=$1 path=$2 uid=$3 missing=$4 want_status=$5 want_calls=$6 want_err=$7
  : >"$log"
  local status=0
  env PATH="$path" FAKE_UID="$uid" FAKE_MISSING="$missing" "$script" \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  local calls err_ok=yes
  calls=$(cat "$log")
  if [ -z "$want_err" ]; then
    [ -s "$work/err" ] && err_ok=no
  else
    grep -qE "$want_err" "$work/err" || err_ok=no
  fi
  if [ "$status" != "$want_status" ] || [ "$calls" != "$want_calls" ] || [ "$err_ok" = no ]; then
    echo "FAILED: $name"
    echo "  exit code $status (expected $want_status)"
    echo "  calls:    $(printf '%q' "$calls")"
    echo "  expected: $(printf '%q' "$want_calls")"
    echo "  stderr:   $(printf '%q' "$(cat "$work/err")")"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

case_ "nothing missing: nothing to do, even without sudo" \
  "$without_sudo" 1000 "" 0 "" ''
case_ "as root: apt-get directly, non-interactive" \
  "$without_sudo" 0 "xclip imagemagick" 0 "$update"$'\n'"$install" ''
case_ "through sudo: non-interactive although sudo clears the environment" \
  "$with_sudo" 1000 "xclip imagemagick" 0 $'sudo\n'"$update"$'\nsudo\n'"$install" ''
case_ "no sudo: names the packages and the command for root, fails" \
  "$without_sudo" 1000 "xclip imagemagick" 1 "" \
  'apt-get install -y --no-install-recommends xclip imagemagick'

[ "$failures" -eq 0 ] || exit 1
echo "all install-deps checks passed"
