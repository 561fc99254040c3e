#!/usr/bin/env bash
# The bash completion of packaging/power-angle.bash-completion, through
# bash-completion's own helpers as an interactive shell runs them: the
# options, the picture and data files --plot writes (in any case, and the
# folders to go into), the CSV files --batch reads, and nothing where a
# number goes.
#
#   tests/e2e/completion_test.sh path/to/power-angle.bash-completion
set -uo pipefail
script=$(readlink -f "$1")
# shellcheck source-path=SCRIPTDIR source=check.sh
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/check.sh"
[ -r /usr/share/bash-completion/bash_completion ] ||
  { echo "FAILED: bash-completion is missing (scripts/install-deps --tests)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir folder
touch chart.png CHART.SVG old.pdf pic.bmp points.csv notes.txt cases.CSV
failures=0

# complete LINE: what completing the last word of LINE offers, sorted, one
# line.
complete_line() {
  bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    read -r -a COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$2
    COMP_POINT=${#COMP_LINE}
    _power_angle power-angle "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | xargs' _ "$script" "$1"
}

check "the options" "--analyze --batch --clearing --csv --help --level --marks --plot --power --scale --version" \
  "$(complete_line "power-angle --")"
check "an option by its start" "--plot --power" "$(complete_line "power-angle --p")"
check "--plot: the formats it writes, in any case, and folders" \
  "CHART.SVG cases.CSV chart.png folder old.pdf pic.bmp points.csv" "$(complete_line "power-angle --plot ")"
check "--plot=: the same" "CHART.SVG cases.CSV chart.png folder old.pdf pic.bmp points.csv" \
  "$(complete_line "power-angle --plot=")"
check "--batch: CSV files, folders and - for standard input" "- cases.CSV folder points.csv" \
  "$(complete_line "power-angle --batch ")"
check "--batch after --level: CSV files and folders" "cases.CSV folder points.csv" \
  "$(complete_line "power-angle --batch --level 170 ")"
check "--level: no file" "" "$(complete_line "power-angle --analyze --level ")"
check "--scale: no file" "" "$(complete_line "power-angle --plot a.png --scale ")"
check "-platform: Qt's platforms" "minimal offscreen wayland xcb" "$(complete_line "power-angle -platform ")"

if [ "$failures" -ne 0 ]; then
  echo "$failures completion checks failed"
  exit 1
fi
echo "all completion checks passed"
