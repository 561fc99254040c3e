#!/usr/bin/env bash
# The command line as a whole process, with no display at all (no DISPLAY,
# no WAYLAND_DISPLAY): --help and --version, --power with its output and its
# failures, --plot into every format at two scales, the files it leaves
# behind (and the "1.bmp" it must not write), and the usage errors.
#
#   tests/e2e/command_line_test.sh path/to/power-angle VERSION
set -uo pipefail
program=$(readlink -f "$1")
version=$2
# shellcheck source-path=SCRIPTDIR source=check.sh
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/check.sh"
for tool in xmllint pdfinfo convert cmp od; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (scripts/install-deps --tests)"; exit 1; }
done
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
# Qt wants a runtime directory; without one it warns on stderr.
mkdir -m 700 "$work/runtime"
# The plots are written here, the program's working directory.
out=$work/out
mkdir "$out"
cd "$out" || exit 1

failures=0

# run ARGUMENT...: the program with no display and only the variables in
# `vars` (a known locale unless a case says otherwise); sets status, and the
# output in $work/stdout and $work/stderr. A run that hangs is ended after
# 60 s, with status 124.
vars=()
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR \
    -u LC_ALL -u LC_NUMERIC -u LANG XDG_RUNTIME_DIR="$work/runtime" "${vars[@]:-LC_ALL=C.UTF-8}" \
    timeout 60 "$program" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
}

# expect NAME EXIT STDOUT STDERR ARGUMENT...: the exit code and the whole
# of stdout and stderr (without their last line break).
expect() {
  local name=$1 exit_code=$2 want_out=$3 want_err=$4
  shift 4
  run "$@"
  check "$name: exit code" "$exit_code" "$status"
  check "$name: stdout" "$want_out" "$(cat "$work/stdout")"
  check "$name: stderr" "$want_err" "$(cat "$work/stderr")"
}

# usage NAME MESSAGE ARGUMENT...: a usage error, exit code 2, nothing on
# stdout, the message and the usage on stderr.
usage() {
  local name=$1 message=$2
  shift 2
  expect "$name" 2 "" "power-angle: $message
Usage: power-angle [--power UC EQ XD B | --plot FILE [--scale R] [UC EQ XD B] | --help | --version]
Try 'power-angle --help' for more information." "$@"
}

echo "# --help and --version"
run --help
check "--help: exit code" 0 "$status"
check "--help: stderr" "" "$(cat "$work/stderr")"
check "--help: usage line" "Usage: power-angle [options] [UC EQ XD B]" "$(head -n 1 "$work/stdout")"
for word in "--power" "--plot <FILE>" "--scale <R>" "LC_NUMERIC" "Exit status"; do
  check "--help tells of $word" yes "$(grep -qF -- "$word" "$work/stdout" && echo yes)"
done
help=$(cat "$work/stdout")
run -h
check "-h is --help" "$help" "$(cat "$work/stdout")"
expect "--version" 0 "power-angle $version" "" --version
expect "-v" 0 "power-angle $version" "" -v

echo "# --power"
expect "--power of the window's initial texts" 0 "P  = 225" "" --power 100 90 40 90
expect "--power, B 45" 0 "P  = 159.099025766973" "" --power 100 90 40 45
expect "--power, spaces and an exponent" 0 "P  = 159.099025766973" "" --power " 1e2" 90 40 45
expect "--power, a negative Uc after --" 0 "P  = -225" "" --power -- -100 90 40 90
vars=(LC_ALL=ru_RU.UTF-8)
expect "--power, ru_RU: decimal comma out" 0 "P  = 159,099025766973" "" --power 100 90 40 45
expect "--power, ru_RU: decimal comma in" 0 "P  = 112,5" "" --power 100 90 40 30,0
expect "--power, ru_RU: a point is no separator" 1 "" \
  "'30.0' is not a valid floating point value." --power 100 90 40 30.0
vars=(LC_NUMERIC=de_DE.UTF-8 LANG=C.UTF-8)
expect "--power, LC_NUMERIC before LANG" 0 "P  = 159,099025766973" "" --power 100 90 40 45
vars=(LC_ALL=C.UTF-8 LC_NUMERIC=de_DE.UTF-8)
expect "--power, LC_ALL before LC_NUMERIC" 0 "P  = 159.099025766973" "" --power 100 90 40 45
vars=()
expect "--power, not a number" 1 "" "'abc' is not a valid floating point value." \
  --power abc 90 40 90
expect "--power, an empty text" 1 "" "'' is not a valid floating point value." --power 100 "" 40 90
expect "--power, Xd 0" 1 "" "Floating point division by zero." --power 100 90 0 90
expect "--power, 0 / 0" 1 "" "Invalid floating point operation." --power 0 90 0 90
expect "--power, beyond the double range" 1 "" "Floating point overflow." --power 1e400 90 40 90
status=0
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 "$program" --power 100 90 40 90 \
  >/dev/full 2>"$work/stderr" || status=$?
check "--power into a full disk: exit code" 1 "$status"
check "--power into a full disk: stderr" "power-angle: cannot write to standard output" \
  "$(cat "$work/stderr")"

echo "# --plot"
png_size() {  # the width and height in a PNG's header
  echo "$(od -An -tu4 --endian=big -j16 -N4 "$1" | xargs) $(od -An -tu4 --endian=big -j20 -N4 "$1" | xargs)"
}
bmp_size() {  # the width, height and bits per pixel in a BMP's header
  echo "$(od -An -tu4 --endian=little -j18 -N8 "$1" | xargs) $(od -An -tu2 --endian=little -j28 -N2 "$1" | xargs)"
}
same_pixels() {  # whether two pictures hold the same RGB pixels
  [ "$(identify -format '%w %h' "$1")" == "$(identify -format '%w %h' "$2")" ] &&
    cmp -s <(convert "$1" -depth 8 rgb:-) <(convert "$2" -depth 8 rgb:-)
}
yes_if() { if "$@"; then echo yes; else echo no; fi; }
files_here() {  # the names in the working directory, in byte order
  local LC_ALL=C
  local -a names
  shopt -s nullglob dotglob
  names=(*)
  shopt -u nullglob dotglob
  echo "${names[*]}"
}

expect "--plot chart.png" 0 "" "" --plot chart.png
check "chart.png: PNG signature" "89504e470d0a1a0a" "$(head -c 8 chart.png | od -An -tx1 | tr -d ' \n')"
check "chart.png: 649 x 465" "649 465" "$(png_size chart.png)"
expect "--plot chart.bmp" 0 "" "" --plot chart.bmp
check "chart.bmp: BM, 649 x 465, 32 bits (the offscreen screen's depth)" "BM 649 465 32" \
  "$(head -c 2 chart.bmp) $(bmp_size chart.bmp)"
check "chart.png and chart.bmp hold the same pixels" yes "$(yes_if same_pixels chart.png chart.bmp)"
expect "--plot chart.svg" 0 "" "" --plot chart.svg
check "chart.svg: well-formed XML" yes "$(yes_if xmllint --noout chart.svg)"
check "chart.svg: an <svg> root" svg "$(xmllint --xpath 'local-name(/*)' chart.svg 2>/dev/null)"
expect "--plot chart.pdf" 0 "" "" --plot chart.pdf
check "chart.pdf: %PDF- signature" "%PDF-" "$(head -c 5 chart.pdf)"
check "chart.pdf: one page" "1" "$(pdfinfo chart.pdf 2>/dev/null | sed -n 's/^Pages: *//p')"
expect "--plot chart.csv" 0 "" "" --plot chart.csv
check "chart.csv: header" "series,x,y,plot" "$(head -n 1 chart.csv | tr -d '\r')"
check "chart.csv: the header and 2 x 361 points" 723 "$(wc -l <chart.csv)"
expect "--plot CHART.PNG (the extension in any case)" 0 "" "" --plot CHART.PNG
check "CHART.PNG is chart.png" yes "$(yes_if cmp -s CHART.PNG chart.png)"

expect "--plot with the window's initial texts given" 0 "" "" --plot given.png 100 90 40 90
check "no texts are the window's initial texts" yes "$(yes_if cmp -s given.png chart.png)"
expect "--plot with other texts" 0 "" "" --plot other.csv 100 90 40 45
check "other texts, other points" no "$(yes_if cmp -s other.csv chart.csv)"
check "other.csv: P 159.09... at 90 degrees" "Series1,1.5707963267948966,159.0990257669732,1" \
  "$(sed -n 182p other.csv | tr -d '\r')"

expect "--plot --scale 2 (PNG)" 0 "" "" --plot scaled.png --scale 2
check "scaled.png: 1298 x 930" "1298 930" "$(png_size scaled.png)"
expect "--plot --scale=2 (BMP)" 0 "" "" --plot=scaled.bmp --scale=2
check "scaled.bmp: 1298 x 930" "1298 930 32" "$(bmp_size scaled.bmp)"
check "scaled.png and scaled.bmp hold the same pixels" yes \
  "$(yes_if same_pixels scaled.png scaled.bmp)"
expect "--plot --scale 1.25" 0 "" "" --plot quarter.png --scale 1.25
check "quarter.png: 811 x 581, rounded as Qt rounds" "811 581" "$(png_size quarter.png)"
expect "--plot --scale 1" 0 "" "" --plot one.png --scale 1
check "--scale 1 is the default" yes "$(yes_if cmp -s one.png chart.png)"

# The user's platform, screen scale and window options do not reach the plot.
vars=(LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=3 QT_SCREEN_SCALE_FACTORS=2)
expect "--plot under QT_QPA_PLATFORM=xcb, QT_SCALE_FACTOR=3" 0 "" "" --plot env.png
check "env.png is chart.png" yes "$(yes_if cmp -s env.png chart.png)"
vars=()
expect "--plot with -platform xcb" 0 "" "" -platform xcb --plot option.png
check "option.png is chart.png" yes "$(yes_if cmp -s option.png chart.png)"
# A separator the designed fonts lack (ar_EG's decimal U+066B) is drawn from
# another of the system's fonts.
vars=(LC_ALL=ar_EG.UTF-8)
expect "--plot in ar_EG" 0 "" "" --plot arabic.png
check "arabic.png: 649 x 465" "649 465" "$(png_size arabic.png)"
check "arabic.png shows its own separator" no "$(yes_if same_pixels arabic.png chart.png)"
vars=()

printf 'old picture' >kept.png
expect "--plot, not a number" 1 "" "'x' is not a valid floating point value." \
  --plot kept.png 100 90 x 90
check "a failed calculation leaves the old file" "old picture" "$(cat kept.png)"
expect "--plot, Xd 0" 1 "" "Floating point division by zero." --plot zero.png 100 90 0 90
check "a failed calculation writes no file" no "$(yes_if test -e zero.png)"
printf 'old picture' >locked.png
chmod 444 locked.png
expect "--plot over a read-only file" 1 "" \
  "Cannot create file \"$out/locked.png\". Permission denied." --plot locked.png
check "the read-only file is kept whole" "old picture" "$(cat locked.png)"
expect "--plot into a missing folder" 1 "" \
  "Cannot create file \"$out/missing/chart.png\". No such file or directory." \
  --plot missing/chart.png

check "no 1.bmp, no temporary file left: only the files asked for" \
  "CHART.PNG arabic.png chart.bmp chart.csv chart.pdf chart.png chart.svg env.png given.png kept.png locked.png one.png option.png other.csv quarter.png scaled.bmp scaled.png" \
  "$(files_here)"
plotted=$(files_here)

# Without XDG_RUNTIME_DIR Qt makes itself a runtime folder in TMPDIR, and
# says so; --plot writes nothing but its file, and says nothing, with the
# designed fonts alone and with the system's (ar_EG).
for locale in C ar_EG; do
  fresh=$work/fresh-$locale
  mkdir -p "$fresh/tmp" "$fresh/home" "$fresh/out"
  status=0
  (cd "$fresh/out" && env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
    -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    TMPDIR="$fresh/tmp" HOME="$fresh/home" LC_ALL="$locale.UTF-8" \
    "$program" --plot only.png) >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
  check "--plot without XDG_RUNTIME_DIR, $locale: exit code" 0 "$status"
  check "--plot without XDG_RUNTIME_DIR, $locale: stderr" "" "$(cat "$work/stderr")"
  check "--plot without XDG_RUNTIME_DIR, $locale: only FILE, in an empty TMPDIR and HOME" \
    "./home ./out ./out/only.png ./tmp" "$(cd "$fresh" && find . -mindepth 1 | LC_ALL=C sort | xargs)"
done

echo "# --plot through links, into pipes and devices"
# In a folder of their own, so that the list above stays as it is.
special=$work/special
mkdir "$special"
mkfifo "$special/fifo.png"
expect "--plot into a FIFO without a reader fails at once" 1 "" \
  "Cannot create file \"$special/fifo.png\". No such device or address." --plot "$special/fifo.png"
check "the FIFO stays a FIFO" yes "$(yes_if test -p "$special/fifo.png")"
ln -s /dev/stdout "$special/stdout.png"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" \
  timeout 60 "$program" --plot "$special/stdout.png" 2>"$work/stderr" </dev/null |
  cat >"$work/piped.png" || status=$?
check "--plot through a link to /dev/stdout into a pipe: exit code" 0 "$status"
check "--plot through a link to /dev/stdout into a pipe: stderr" "" "$(cat "$work/stderr")"
check "the pipe got chart.png" yes "$(yes_if cmp -s "$work/piped.png" chart.png)"
ln -s /dev/null "$special/null.png"
expect "--plot through a link to /dev/null" 0 "" "" --plot "$special/null.png"
ln -s none.png "$special/dangling.png"
expect "--plot through a dangling link" 0 "" "" --plot "$special/dangling.png"
check "the dangling link's file is created: chart.png" yes \
  "$(yes_if cmp -s "$special/none.png" chart.png)"
check "the links stay links, the FIFO a FIFO, no temporary file is left" \
  "dangling.png -> none.png|fifo.png p|none.png f|null.png -> /dev/null|stdout.png -> /dev/stdout" \
  "$(cd "$special" && find . -mindepth 1 -printf '%P %y %l\n' | sort |
    awk '$2 == "l" { print $1 " -> " $3; next } { print $1 " " $2 }' | paste -sd'|')"

echo "# usage errors"
usage "an unknown option" "Unknown option 'bogus'." --bogus
usage "an unknown option with --power" "Unknown option 'x'." --power -x 100 90 40 90
usage "--power with 3 numbers" "--power needs 4 numbers, UC EQ XD B; 3 given." --power 100 90 40
usage "--power with 5 numbers" "--power needs 4 numbers, UC EQ XD B; 5 given." \
  --power 100 90 40 90 1
usage "a negative number without --" "Unknown option '100'." --power -100 90 40 90
usage "--plot without a file" "Missing value after '--plot'." --plot
usage "--plot with 2 numbers" "--plot needs 4 numbers, UC EQ XD B, or none; 2 given." \
  --plot x.png 100 90
usage "--plot into .txt" "'x.txt' does not end in .png, .svg, .pdf, .bmp or .csv." --plot x.txt
usage "--plot into a name without extension" \
  "'chart' does not end in .png, .svg, .pdf, .bmp or .csv." --plot chart
usage "--power and --plot" "--power and --plot exclude each other." \
  --power --plot x.png 100 90 40 90
usage "--plot twice" "--plot is given more than once." --plot a.png --plot b.png
usage "--scale without --plot" "--scale needs --plot." --scale 2
for scale in 0 -1 0.09 8.001 1,5 abc nan inf 1e400; do
  usage "--scale $scale" "--scale takes a number from 0.1 to 8, not '$scale'." \
    --plot x.png --scale "$scale"
done
usage "a file name that is not UTF-8" "An argument is not valid UTF-8 text." --plot $'\xff.png'
usage "an argument for the window" "Unexpected argument 'foo'." foo
usage "Qt's options, then an argument" "Unexpected argument 'foo'." -style fusion -reverse foo
# English in a Russian locale too: Qt's Russian translation is the window's
# alone, and Qt's own messages here stay as the README and the manual page
# give them.
vars=(LANG=ru_RU.UTF-8)
run --help
check "--help under ru_RU: the same English help" "$help" "$(cat "$work/stdout")"
usage "an unknown option under ru_RU: Qt's message in English" "Unknown option 'bogus'." --bogus
usage "--plot without a file under ru_RU: Qt's message in English" \
  "Missing value after '--plot'." --plot
vars=()
check "usage errors write no file" "$plotted" "$(files_here)"

echo "# the window"
# Without a display the window ends as it always has; Qt's options are
# taken, not usage errors.
expect "no options" 1 "" "power-angle: no display (DISPLAY is not set)"
expect "Qt's options" 1 "" "power-angle: cannot open display \":65123\"" \
  -platform xcb -style=fusion -reverse -display :65123

if [ "$failures" -ne 0 ]; then
  echo "$failures command line checks failed"
  exit 1
fi
echo "all command line checks passed"
