#!/usr/bin/env bash
# scripts/install-deps against stand-ins for id, dpkg-query, sudo and
# apt-get on a PATH without anything else that installs: nothing missing
# means no apt-get at all; missing packages are installed non-interactively
# as root and through sudo (which, like the real one, clears the
# environment); without sudo the script names the packages and the command
# for root, and fails. Without an argument it installs only what building
# and running the program need (scripts/run), with --tests what the tests
# add as well (scripts/test); any other argument is a usage error.
#
#   tests/e2e/install_deps_test.sh [path/to/install-deps]
set -uo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
script=$(readlink -f "${1:-$here/../../scripts/install-deps}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/calls.log
queries=$work/queries.log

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
      # Installed unless named in $FAKE_MISSING; the package is the last
      # argument, and is written to the queries' log.
      dpkg-query) printf '%s\n' '#!/bin/sh' 'for p; do :; done' "echo \"\$p\" >>$queries" \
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
# install PACKAGE...: the install call for those packages.
install() { echo "apt-get install -y -qq --no-install-recommends $* (DEBIAN_FRONTEND=noninteractive)"; }
# Two packages of the program's (cmake, the Qt translation) and two of the
# tests' (the clipboard tool, the picture tools).
program_pkgs="cmake qt6-translations-l10n"
test_pkgs="xclip imagemagick"

failures=0
# case_ NAME PATH UID MISSING EXPECTED_STATUS EXPECTED_CALLS STDERR_PATTERN
# runs the script with the arguments in `args`. An empty pattern means
# nothing on stderr.
args=()
case_() {
  local name=$1 path=$2 uid=$3 missing=$4 want_status=$5 want_calls=$6 want_err=$7
  : >"$log"
  : >"$queries"
  local status=0
  env PATH="$path" FAKE_UID="$uid" FAKE_MISSING="$missing" "$script" "${args[@]}" \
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

echo "# the program's packages (scripts/run)"
case_ "nothing missing: nothing to do, even without sudo" \
  "$without_sudo" 1000 "" 0 "" ''
program_queries=$(cat "$queries")
case_ "only the tests' packages missing: nothing to do" \
  "$without_sudo" 1000 "$test_pkgs" 0 "" ''
# shellcheck disable=SC2086  # the package lists
case_ "as root: apt-get directly, non-interactive, the program's packages alone" \
  "$without_sudo" 0 "$program_pkgs $test_pkgs" 0 "$update"$'\n'"$(install $program_pkgs)" ''
# shellcheck disable=SC2086
case_ "through sudo: non-interactive although sudo clears the environment" \
  "$with_sudo" 1000 "$program_pkgs" 0 $'sudo\n'"$update"$'\nsudo\n'"$(install $program_pkgs)" ''
case_ "no sudo: names the packages and the command for root, fails" \
  "$without_sudo" 1000 "$program_pkgs" 1 "" \
  "apt-get install -y --no-install-recommends $program_pkgs"

echo "# with the tests' packages (scripts/test)"
args=(--tests)
case_ "nothing missing: nothing to do, even without sudo" \
  "$without_sudo" 1000 "" 0 "" ''
all_queries=$(cat "$queries")
# shellcheck disable=SC2086
case_ "as root: the program's and the tests' packages" \
  "$without_sudo" 0 "$program_pkgs $test_pkgs" 0 \
  "$update"$'\n'"$(install $program_pkgs $test_pkgs)" ''
# shellcheck disable=SC2086
case_ "through sudo: the tests' packages" \
  "$with_sudo" 1000 "$test_pkgs" 0 $'sudo\n'"$update"$'\nsudo\n'"$(install $test_pkgs)" ''
case_ "no sudo: names the packages and the command for root, fails" \
  "$without_sudo" 1000 "$test_pkgs" 1 "" \
  "apt-get install -y --no-install-recommends $test_pkgs"

echo "# the lists"
# Each package is asked for once; the program's are the first, and every
# one of them is among those with the tests.
sorted() { sort <<<"$1"; }
check_lists() {
  local name=$1 want=$2 got=$3
  if [ "$want" = "$got" ]; then echo "ok: $name"; else
    echo "FAILED: $name"
    echo "  expected: $(printf '%q' "$want")"
    echo "  actual:   $(printf '%q' "$got")"
    failures=$((failures + 1))
  fi
}
check_lists "no package twice with the tests" "$(sorted "$all_queries" | uniq)" \
  "$(sorted "$all_queries")"
check_lists "the program's packages come first with the tests" "$program_queries" \
  "$(head -n "$(wc -l <<<"$program_queries")" <<<"$all_queries")"
for p in $program_pkgs; do
  check_lists "$p is one of the program's" yes "$(grep -qx "$p" <<<"$program_queries" && echo yes)"
done
for p in $test_pkgs; do
  check_lists "$p is one of the tests' alone" "no yes" \
    "$(grep -qx "$p" <<<"$program_queries" && echo yes || echo no) $(grep -qx "$p" <<<"$all_queries" && echo yes)"
done

echo "# usage"
args=(--bogus)
case_ "an unknown argument: the usage, exit code 2, nothing installed" \
  "$without_sudo" 0 "$program_pkgs" 2 "" '^usage: scripts/install-deps \[--tests\]$'
args=(--tests extra)
case_ "an argument after --tests: the usage" \
  "$without_sudo" 0 "$program_pkgs" 2 "" '^usage: scripts/install-deps \[--tests\]$'

[ "$failures" -eq 0 ] || exit 1
echo "all install-deps checks passed"
