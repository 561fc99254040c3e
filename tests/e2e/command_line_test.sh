#!/usr/bin/env bash
# The command line as a whole process, with no display at all (no DISPLAY,
# no WAYLAND_DISPLAY): --help and --version, --power with its output and its
# failures, --plot into every format at two scales, with several curves and
# the analysis' marks, the files it leaves behind (and the "1.bmp" it must
# not write), --analyze as a table and as CSV, --batch over every shape of
# input (its CSV read back with Python's csv module, its p against --power),
# a closed pipe, no word on stderr without XDG_RUNTIME_DIR, and the usage
# errors, each with its exit code and the whole of stderr.
#
#   tests/e2e/command_line_test.sh path/to/power-angle VERSION
set -uo pipefail
program=$(readlink -f "$1")
version=$2
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=check.sh
source "$here/check.sh"
for tool in xmllint pdfinfo convert cmp od python3; do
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
# 60 s, with status 124. Standard input is `stdin` (/dev/null unless a case
# says otherwise).
vars=()
stdin=/dev/null
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR \
    -u LC_ALL -u LC_NUMERIC -u LANG XDG_RUNTIME_DIR="$work/runtime" "${vars[@]:-LC_ALL=C.UTF-8}" \
    timeout 60 "$program" "$@" >"$work/stdout" 2>"$work/stderr" <"$stdin" || status=$?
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
Usage: power-angle --power UC EQ XD B
       power-angle --plot FILE [--scale R] [--marks] [--level PT] [--clearing PRE,DURING,POST] [UC EQ XD B]...
       power-angle --analyze [--csv] [--level PT] [--clearing PRE,DURING,POST] [UC EQ XD B]...
       power-angle --batch [FILE|-] [--level PT]
       power-angle --help | --version
Try 'power-angle --help' for more information." "$@"
}

# fails NAME MESSAGE ARGUMENT...: a failure, exit code 1, nothing on stdout
# and the failure box's text after the program's name on stderr.
fails() {
  local name=$1 message=$2
  shift 2
  expect "$name" 1 "" "power-angle: $message" "$@"
}

echo "# --help and --version"
run --help
check "--help: exit code" 0 "$status"
check "--help: stderr" "" "$(cat "$work/stderr")"
check "--help: usage line" "Usage: power-angle [options] [UC EQ XD B]..." "$(head -n 1 "$work/stdout")"
# Every option with an example, both ways numbers are written, the columns
# and every verdict code.
for word in "--power" "--plot <FILE>" "--scale <R>" "--marks" "--level <PT>" "--analyze" \
  "--clearing <PRE,DURING,POST>" "--csv" "--batch" "LC_NUMERIC" "whatever the locale" \
  "Exit status" "p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict,error" \
  "pre,during,post,delta0_deg,delta_max_deg,delta_clear_deg,verdict" \
  " ok " " below_norm " " below_emergency_norm " " touch " " no_crossing " " negative " \
  " level_not_positive " " unstable " " stable " " no_pre_fault_point " \
  " no_post_fault_point " " fault_not_below_post "; do
  check "--help tells of $word" yes "$(grep -qF -- "$word" "$work/stdout" && echo yes)"
done
check "--help: an example for each option but -h and -v" 9 "$(grep -o 'Example:' "$work/stdout" | wc -l)"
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
fails "--power, ru_RU: a point is no separator" \
  "'30.0' is not a valid floating point value." --power 100 90 40 30.0
vars=(LC_NUMERIC=de_DE.UTF-8 LANG=C.UTF-8)
expect "--power, LC_NUMERIC before LANG" 0 "P  = 159,099025766973" "" --power 100 90 40 45
vars=(LC_ALL=C.UTF-8 LC_NUMERIC=de_DE.UTF-8)
expect "--power, LC_ALL before LC_NUMERIC" 0 "P  = 159.099025766973" "" --power 100 90 40 45
vars=()
fails "--power, not a number" "'abc' is not a valid floating point value." \
  --power abc 90 40 90
fails "--power, an empty text" "'' is not a valid floating point value." --power 100 "" 40 90
fails "--power, Xd 0" "Floating point division by zero." --power 100 90 0 90
fails "--power, 0 / 0" "Invalid floating point operation." --power 0 90 0 90
fails "--power, beyond the double range" "Floating point overflow." --power 1e400 90 40 90
# A byte-order mark that begins a text is part of it, as in the window's
# field; the message quotes it.
fails "--power, a text that begins with a byte-order mark" \
  $'\'\xEF\xBB\xBF5\' is not a valid floating point value.' --power $'\xEF\xBB\xBF5' 90 40 90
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

# Several curves: each group one plot, in order, as repeated clicks.
curves=()
for b in 10 20 30 40 50 60 70 80 90 100; do curves+=(100 90 40 "$b"); done
expect "--plot with 10 curves" 0 "" "" --plot ten.csv "${curves[@]}"
check "ten.csv: the header and 10 x 2 x 361 points" 7221 "$(wc -l <ten.csv)"
check "ten.csv: 361 points of each plot" "$(for i in $(seq 10); do echo "361 $i"; done)" \
  "$(tr -d '\r' <ten.csv | awk -F, 'NR > 1 && $4 != "" { n[$4]++ } END { for (i = 1; i <= 10; i++) print n[i], i }')"
expect "--plot of the second group alone" 0 "" "" --plot second.csv 100 90 40 20
check "ten.csv: plot 2 is the second group's curve" \
  "$(tr -d '\r' <second.csv | awk -F, '$4 == "1" { print $2, $3 }')" \
  "$(tr -d '\r' <ten.csv | awk -F, '$4 == "2" { print $2, $3 }')"
expect "--plot with 2 curves" 0 "" "" --plot two.png 100 90 40 90 100 90 50 90
check "two curves are another picture than one" no "$(yes_if same_pixels two.png chart.png)"

# The analysis' marks and the level.
expect "--plot --marks" 0 "" "" --plot marks.png --marks
check "the marks change the picture" no "$(yes_if same_pixels marks.png chart.png)"
expect "--plot --marks --level 160" 0 "" "" --plot marks160.png --marks --level 160
check "--level 160 is the reference line's" yes "$(yes_if same_pixels marks160.png marks.png)"
expect "--plot --level 180" 0 "" "" --plot level.png --level 180
check "another level draws its line" no "$(yes_if same_pixels level.png chart.png)"
expect "--plot --marks --level 180" 0 "" "" --plot marks180.png --marks --level 180
check "the marks move with the level" no "$(yes_if same_pixels marks180.png level.png)"
expect "--plot --marks into SVG" 0 "" "" --plot marks.svg --marks
check "marks.svg: the operating angle's label" yes "$(yes_if grep -qF 'δ0 = 45.33°' marks.svg)"
expect "--plot three curves --marks" 0 "" "" --plot fault.png --marks \
  100 90 40 90 100 90 100 90 100 90 50 90
expect "--plot three curves --marks --clearing 1,2,3" 0 "" "" --plot clearing.png --marks \
  --clearing 1,2,3 100 90 40 90 100 90 100 90 100 90 50 90
check "--clearing chooses the equal-area curves" no "$(yes_if same_pixels clearing.png fault.png)"
vars=(LC_ALL=de_DE.UTF-8)
expect "--plot --level 180,5 in de_DE" 0 "" "" --plot level-de.png --level 180,5
vars=()
fails "--plot --level 180,5 in C" "'180,5' is not a valid floating point value." \
  --plot never.png --level 180,5
check "a failed level writes no file" no "$(yes_if test -e never.png)"

# --scale is read as the numbers are, from 0.1 to 8.
vars=(LC_ALL=de_DE.UTF-8)
expect "--plot --scale 1,25 in de_DE" 0 "" "" --plot quarter-de.png --scale 1,25
check "quarter-de.png: 811 x 581, as at 1.25" "811 581" "$(png_size quarter-de.png)"
usage "--scale 1.25 in de_DE" "--scale takes a number from 0.1 to 8, not '1.25'." \
  --plot x.png --scale 1.25
vars=()
expect "--plot --scale 0.1, the smallest" 0 "" "" --plot tenth.png --scale 0.1
check "tenth.png: 65 x 47" "65 47" "$(png_size tenth.png)"

printf 'old picture' >kept.png
fails "--plot, not a number" "'x' is not a valid floating point value." \
  --plot kept.png 100 90 x 90
check "a failed calculation leaves the old file" "old picture" "$(cat kept.png)"
fails "--plot, a second curve not a number" "'y' is not a valid floating point value." \
  --plot kept.png 100 90 40 90 100 y 40 90
check "a failed second curve leaves the old file" "old picture" "$(cat kept.png)"
fails "--plot, Xd 0" "Floating point division by zero." --plot zero.png 100 90 0 90
check "a failed calculation writes no file" no "$(yes_if test -e zero.png)"
printf 'old picture' >locked.png
chmod 444 locked.png
fails "--plot over a read-only file" \
  "Cannot create file \"$out/locked.png\". Permission denied." --plot locked.png
check "the read-only file is kept whole" "old picture" "$(cat locked.png)"
fails "--plot into a missing folder" \
  "Cannot create file \"$out/missing/chart.png\". No such file or directory." \
  --plot missing/chart.png

check "no 1.bmp, no temporary file left: only the files asked for" \
  "CHART.PNG arabic.png chart.bmp chart.csv chart.pdf chart.png chart.svg clearing.png env.png fault.png given.png kept.png level-de.png level.png locked.png marks.png marks.svg marks160.png marks180.png one.png option.png other.csv quarter-de.png quarter.png scaled.bmp scaled.png second.csv ten.csv tenth.png two.png" \
  "$(files_here)"
plotted=$(files_here)

# Without XDG_RUNTIME_DIR Qt makes itself a runtime folder in TMPDIR, and
# says so; no command does: each writes nothing but what it is asked for,
# and says nothing, --plot with the designed fonts alone and with the
# system's (ar_EG).
printf '100,90,40,90\n' >"$work/cases.csv"
for command in "C --plot only.png" "ar_EG --plot only.png" "C --power 100 90 40 90" "C --analyze" \
  "C --batch $work/cases.csv" "C --help" "C --version"; do
  read -r locale arguments <<<"$command"
  fresh=$work/fresh
  rm -rf "$fresh"
  mkdir -p "$fresh/tmp" "$fresh/home" "$fresh/out"
  status=0
  # shellcheck disable=SC2086  # the arguments are words
  (cd "$fresh/out" && env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
    -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    TMPDIR="$fresh/tmp" HOME="$fresh/home" LC_ALL="$locale.UTF-8" \
    "$program" $arguments) >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
  check "$arguments without XDG_RUNTIME_DIR, $locale: exit code" 0 "$status"
  check "$arguments without XDG_RUNTIME_DIR, $locale: stderr" "" "$(cat "$work/stderr")"
  written=$([ "${arguments#--plot}" != "$arguments" ] && echo " ./out/only.png")
  check "$arguments without XDG_RUNTIME_DIR, $locale: nothing made but what it writes" \
    "./home ./out$written ./tmp" "$(cd "$fresh" && find . -mindepth 1 | LC_ALL=C sort | xargs)"
done

echo "# --analyze"
analysis_table="Level Pt = 160
curve  Uc   Eq  Xd  B   Pmax  delta0, deg  delta1, deg  dP/d(delta), 1/rad  reserve  margin, %  verdict
    1  100  90  40  90   225        45.33       134.67              158.19       65       40.6  margin within the norm: at least 20 %

Equal-area criterion (curves by number; during 0: no power during the fault)
before  during  after  delta0, deg  delta_max, deg  delta_clear, deg  verdict
     1       0      1        45.33          134.67             66.06  stable if cleared by the critical clearing angle"
expect "--analyze of the window's initial texts" 0 "$analysis_table" "" --analyze
expect "--analyze of them given" 0 "$analysis_table" "" --analyze 100 90 40 90
analysis_csv="curve,uc,eq,xd,b,p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict
1,100,90,40,90,225,45.325390435616434,134.67460956438356,158.19292019556374,65,40.625,ok
2,100,90,100,90,90,,,,-70,-43.75,no_crossing
3,100,90,50,90,180,62.73395554926718,117.26604445073282,82.46211251235322,20,12.5,below_norm

pre,during,post,delta0_deg,delta_max_deg,delta_clear_deg,verdict
1,2,3,45.325390435616434,117.26604445073282,52.20379538032203,ok"
run --analyze --csv --clearing 1,2,3 100 90 40 90 100 90 100 90 100 90 50 90
check "--analyze --csv of three curves: exit code" 0 "$status"
check "--analyze --csv of three curves: stderr" "" "$(cat "$work/stderr")"
check "--analyze --csv of three curves: stdout" "$analysis_csv" "$(tr -d '\r' <"$work/stdout")"
check "--analyze --csv: every line ends in CR LF" 7 "$(grep -c $'\r$' "$work/stdout")"
vars=(LC_ALL=de_DE.UTF-8)
run --analyze --level 180,5 100 90 40 90,0
check "--analyze in de_DE: exit code" 0 "$status"
check "--analyze in de_DE: the level and the figures with a decimal comma" \
  "Level Pt = 180,5|    1  100  90  40  90,0   225        53,34       126,66              134,33     44,5       24,7  margin within the norm: at least 20 %" \
  "$(sed -n '1p;3p' "$work/stdout" | paste -sd '|')"
run --analyze --csv --level 180,5 100 90 40 90,0
check "--analyze --csv in de_DE: C notation, the text as typed, quoted" \
  '1,100,90,40,"90,0",225,53.34283600601219,126.65716399398781,134.3307485276547,44.5,24.653739612188367,ok' \
  "$(sed -n 2p "$work/stdout" | tr -d '\r')"
vars=()
fails "--analyze, a curve not a number" "'x' is not a valid floating point value." \
  --analyze 100 90 40 90 100 90 x 90
fails "--analyze, a level not a number" "'abc' is not a valid floating point value." \
  --analyze --level abc
fails "--analyze, a level beyond the double range" "Floating point overflow." \
  --analyze --level 1e400
run --analyze --csv --level 0
check "--analyze --level 0: no operating point" \
  "1,100,90,40,90,225,,,,,,level_not_positive|1,0,1,,,,no_pre_fault_point" \
  "$(tr -d '\r' <"$work/stdout" | sed -n '2p;5p' | paste -sd '|')"

echo "# --batch"
batch_header=uc,eq,xd,b,p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict,error
initial_row=100,90,40,90,225,45.325390435616434,134.67460956438356,158.19292019556374,65,40.625,ok,
# batch NAME EXIT STDERR INPUT ROW...: --batch of INPUT (bytes, as printf
# %s writes them), read from a file and from standard input: the exit code,
# the whole of stderr, and the header and the rows, each ended by CR LF.
batch() {
  local name=$1 exit_code=$2 want_err=$3 input=$4 source
  shift 4
  printf '%s' "$input" >"$work/cases.csv"
  local want_out
  want_out=$(printf '%s\r\n' "$batch_header" "$@")
  for source in file stdin; do
    if [ "$source" == file ]; then
      run --batch "$work/cases.csv"
    else
      stdin=$work/cases.csv run --batch -
    fi
    check "$name, from a $source: exit code" "$exit_code" "$status"
    check "$name, from a $source: stderr" "$want_err" "$(cat "$work/stderr")"
    check "$name, from a $source: stdout" "$want_out" "$(cat "$work/stdout")"
  done
}
failed_cases() { echo "power-angle: $1 of $2 cases failed; the error column of their rows says why."; }
batch "with a header" 0 "" $'uc,eq,xd,b\n100,90,40,90\n' "$initial_row"
batch "without a header" 0 "" $'100,90,40,90\n100,90,40,45\n' "$initial_row" \
  100,90,40,45,159.0990257669732,,,,-0.9009742330268011,-0.5631088956417507,no_crossing,
batch "a header behind a byte-order mark" 0 "" $'\xEF\xBB\xBFUC,Eq,XD,b\r\n100,90,40,90\r\n' \
  "$initial_row"
batch "CR LF line ends" 0 "" $'100,90,40,90\r\n100,90,40,90\r\n' "$initial_row" "$initial_row"
batch "quoted fields" 1 "$(failed_cases 1 2)" $'"100","90","40","90"\n"1,5","9""0",40,90\n' \
  "$initial_row" "\"1,5\",\"9\"\"0\",40,90,,,,,,,,\"'1,5' is not a valid floating point value.\"" 
batch "empty lines" 0 "" $'\n\n100,90,40,90\n\n\r\n100,90,40,90\n\n' "$initial_row" "$initial_row"
batch "no final line end" 0 "" $'100,90,40,90\n100,90,40,90' "$initial_row" "$initial_row"
megabyte=$(head -c 1048576 /dev/zero | tr '\0' 0)
batch "a field of a megabyte" 0 "" "100,90,40,${megabyte}90" "100,90,40,${megabyte}90,${initial_row#100,90,40,90,}"
batch "bytes that are not UTF-8" 1 "$(failed_cases 1 2)" $'100,9\xff0,40,90\n100,90,40,90\n' \
  ",,,,,,,,,,,Line 1: not valid UTF-8." "$initial_row"
batch "empty input" 0 "" ""
batch "failing cases, and the next one runs" 1 "$(failed_cases 2 3)" \
  $'100,90,0,90\n100,90,40\n100,90,40,90\n' \
  "100,90,0,90,,,,,,,,Floating point division by zero." ",,,,,,,,,,,Line 2 has 3 fields instead of 4." \
  "$initial_row"
batch "bad quoting, by line number" 1 "$(failed_cases 2 3)" \
  $'uc,eq,xd,b\n10"0,90,40,90\n"100"x,90,40,90\n100,90,40,90\n' \
  ",,,,,,,,,,,Line 2: a quote inside an unquoted field." \
  ",,,,,,,,,,,Line 3: text after a quoted field's closing quote." "$initial_row"
batch "a decimal comma in de_DE too" 1 "$(failed_cases 1 1)" $'100,90,40,"22,5"\n' \
  "100,90,40,\"22,5\",,,,,,,,\"'22,5' is not a valid floating point value.\""
vars=(LC_ALL=de_DE.UTF-8)
batch "a point in de_DE" 0 "" $'100,90,40,22.5\n' \
  100,90,40,22.5,86.1037722821452,,,,-73.8962277178548,-46.18514232365925,no_crossing,
run --batch --level 80,5 "$work/cases.csv"
check "--batch --level 80,5 in de_DE" \
  100,90,40,22.5,86.1037722821452,69.21496400367724,110.78503599632276,30.555025793075615,5.603772282145201,6.961207803907081,below_emergency_norm, \
  "$(sed -n 2p "$work/stdout" | tr -d '\r')"
vars=()
fails "--batch of a missing file" "Cannot open file \"$out/missing.csv\". No such file or directory." \
  --batch missing.csv
expect "--batch of a folder: the header, then the failure" 1 "$batch_header"$'\r' \
  "power-angle: Cannot read file \"$out\". Is a directory." --batch .
fails "--batch, a level not a number" "'x' is not a valid floating point value." \
  --batch --level x "$work/cases.csv"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 "$program" --batch "$work/cases.csv" \
  >/dev/full 2>"$work/stderr" || status=$?
check "--batch into a full disk: exit code" 1 "$status"
check "--batch into a full disk: stderr" "power-angle: cannot write to standard output" \
  "$(cat "$work/stderr")"

# Python's csv module reads the rows back, and p is --power's double.
python3 "$here/batch_check.py" "$program" "$work" \
  >"$work/python" 2>&1
check "--batch read back with Python's csv module" "all batch checks passed" \
  "$(tail -n 1 "$work/python")"
grep FAILED -A2 "$work/python"

# A closed pipe ends the batch quietly, with the status the shell gives a
# process that SIGPIPE ended, as "yes | head" does.
python3 -c 'import sys
sys.stdout.write("uc,eq,xd,b\n" + "".join(f"100,90,40,{i % 180}\n" for i in range(300000)))' \
  >"$work/big.csv"
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 "$program" --batch "$work/big.csv" \
  2>"$work/stderr" | head -n 3 >"$work/stdout"
status=${PIPESTATUS[0]}
check "--batch | head -3: the status of SIGPIPE" 141 "$status"
check "--batch | head -3: stderr" "" "$(cat "$work/stderr")"
check "--batch | head -3: three lines" 3 "$(wc -l <"$work/stdout")"
rm "$work/big.csv"

# --power, --analyze and --batch make no GUI application object: a platform
# that does not exist, which would end one, does not reach them.
vars=(LC_ALL=C.UTF-8 QT_QPA_PLATFORM=nonsense)
expect "--power with no such platform" 0 "P  = 225" "" --power 100 90 40 90
run --analyze --csv
check "--analyze with no such platform: exit code and stderr" "0 " "$status $(cat "$work/stderr")"
printf '100,90,40,90\n' >"$work/cases.csv"
run --batch "$work/cases.csv"
check "--batch with no such platform: exit code and stderr" "0 " "$status $(cat "$work/stderr")"
vars=()

echo "# --plot through links, into pipes and devices"
# In a folder of their own, so that the list above stays as it is.
special=$work/special
mkdir "$special"
mkfifo "$special/fifo.png"
fails "--plot into a FIFO without a reader fails at once" \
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
usage "a negative number without --" \
  "'-100' is taken for an option; put -- before the numbers when one begins with \"-\", as in: power-angle --power -- -100 90 40 90" \
  --power -100 90 40 90
vars=(LC_ALL=de_DE.UTF-8)
usage "a negative number without -- in de_DE" \
  "'-,5' is taken for an option; put -- before the numbers when one begins with \"-\", as in: power-angle --power -- -100 90 40 90" \
  --analyze 100 90 40 -,5
vars=()
usage "--plot without a file" "Missing value after '--plot'." --plot
usage "--plot with 2 numbers" "--plot takes its numbers in groups of 4, UC EQ XD B; 2 given." \
  --plot x.png 100 90
usage "--plot with 6 numbers" "--plot takes its numbers in groups of 4, UC EQ XD B; 6 given." \
  --plot x.png 100 90 40 90 100 90
usage "--analyze with 5 numbers" \
  "--analyze takes its numbers in groups of 4, UC EQ XD B; 5 given." --analyze 100 90 40 90 1
usage "--marks without --plot" "--marks needs --plot." --marks
usage "--marks with --analyze" "--marks needs --plot." --analyze --marks
usage "--csv without --analyze" "--csv needs --analyze." --batch --csv
usage "--level without a command" "--level needs --plot, --analyze or --batch." --level 5
usage "--level with --power" "--level needs --plot, --analyze or --batch." \
  --power 100 90 40 90 --level 5
usage "--level without its value" "Missing value after '--level'." --analyze --level
usage "--level twice" "--level is given more than once." --analyze --level 1 --level 2
usage "--clearing with --plot alone" "--clearing needs --analyze, or --plot with --marks." \
  --plot x.png --clearing 1,0,1
usage "--clearing with --batch" "--clearing needs --analyze, or --plot with --marks." \
  --batch --clearing 1,0,1
for clearing in 0,0,1 1,0,0 2,0,1 1,2,1 1,0 1,0,1,1 a,b,c 1.0,0,1 -1,0,1 ""; do
  usage "--clearing $clearing for one curve" \
    "--clearing takes PRE,DURING,POST, curve numbers from 1 to 1 (DURING 0: no power during the fault), not '$clearing'." \
    --analyze --clearing "$clearing"
done
usage "--clearing 1,4,3 for three curves" \
  "--clearing takes PRE,DURING,POST, curve numbers from 1 to 3 (DURING 0: no power during the fault), not '1,4,3'." \
  --plot x.png --marks --clearing 1,4,3 100 90 40 90 100 90 100 90 100 90 50 90
usage "--batch with two files" "--batch reads one FILE, or - for standard input; 2 given." \
  --batch a.csv b.csv
usage "--batch and --analyze" "--analyze and --batch exclude each other." --batch --analyze
usage "--plot and --analyze" "--plot and --analyze exclude each other." --analyze --plot x.png
usage "--batch twice" "--batch is given more than once." --batch --batch
usage "a --batch file name that is not UTF-8" "An argument is not valid UTF-8 text." \
  --batch $'\xff.csv'
usage "an --analyze text that is not UTF-8" "An argument is not valid UTF-8 text." \
  --analyze 100 90 40 $'9\xc0\xaf' 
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
