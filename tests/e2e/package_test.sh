#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from the build tree
# into a scratch folder, its control fields and contents checked, lintian,
# desktop-file-validate and appstreamcli run on it, then unpacked with
# dpkg-deb -x (nothing is installed) and the unpacked program run under Xvfb
# with openbox: the window shows, and the plot writes 1.bmp.
#
#   tests/e2e/package_test.sh path/to/build-dir
#
# POWER_ANGLE_DISPLAY=:N picks the X display; otherwise Xvfb takes a free one.
set -euo pipefail

build=$(readlink -f "$1")
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
# shellcheck source-path=SCRIPTDIR source=../../scripts/x-session.sh
source "$here/../../scripts/x-session.sh"

x_session_require "${x_session_tools[@]}" cpack dpkg-deb dpkg-shlibdeps lintian \
  desktop-file-validate appstreamcli md5sum groff || exit 1

# shellcheck source-path=SCRIPTDIR source=e2e-lib.sh
source "$here/e2e-lib.sh"

# The package, from the installed build as CPack stages it.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/dist" >"$work/cpack.log" 2>&1; then
  echo "FAILED: cpack"
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/dist/*.deb)
check "one package" 1 "${#debs[@]}"
deb=${debs[0]}
check "package file name" "power-angle_1.0.0_$(dpkg --print-architecture).deb" "$(basename "$deb")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
check "Package" power-angle "$(field Package)"
check "Version" 1.0.0 "$(field Version)"
check "Architecture" "$(dpkg --print-architecture)" "$(field Architecture)"
check "Section" science "$(field Section)"
check "Priority" optional "$(field Priority)"
check "Maintainer is \"Name <address>\"" yes "$(yes_if grep -qE '^[^<>]+ <[^<>@ ]+@[^<> ]+>$' <<<"$(field Maintainer)")"
# Depends, one package (with its version constraint) a line.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//')
depends_on() { grep -qE "^$1( \(.*\))?$" <<<"$depends"; }
check "Depends on fonts-liberation2" yes "$(yes_if depends_on fonts-liberation2)"
check "Depends on qt6-wayland" yes "$(yes_if depends_on qt6-wayland)"
check "Depends on qt6-translations-l10n" yes "$(yes_if depends_on qt6-translations-l10n)"
# The libraries come from the binary: Qt's and the C library, with versions.
check "Depends on libqt6widgets6 (>= ...) from the binary" yes \
  "$(yes_if grep -qE '^libqt6widgets6 \(>= [0-9.]+\)$' <<<"$depends")"
check "Depends on libc6 (>= ...) from the binary" yes \
  "$(yes_if grep -qE '^libc6 \(>= [0-9.]+\)$' <<<"$depends")"

# Contents: everything owned by root, directories and the program 0755, the
# rest 0644.
id=io.github.power_angle.PowerAngle
dpkg-deb -c "$deb" >"$work/contents"
odd=$(awk '$2 != "root/root" ||
           ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
           ($1 ~ /^-/ && $6 == "./usr/bin/power-angle" && $1 != "-rwxr-xr-x") ||
           ($1 ~ /^-/ && $6 != "./usr/bin/power-angle" && $1 != "-rw-r--r--") ||
           ($1 !~ /^[-d]/)' "$work/contents")
check "owner root/root and the usual permissions" "" "$odd"

root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"
expected=(
  usr/bin/power-angle
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/man/man1/power-angle.1.gz
  usr/share/bash-completion/completions/power-angle
  usr/share/doc/power-angle/copyright
  usr/share/doc/power-angle/changelog.gz
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done
absent=""
for path in "${expected[@]}"; do
  [ -f "$root/$path" ] || absent+="$path "
done
check "files in the package" "" "$absent"
# A PNG's width and height are the big-endian numbers at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*2^24+$2*2^16+$3*2^8+$4 "x" $5*2^24+$6*2^16+$7*2^8+$8}'; }
for size in "${sizes[@]}"; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
  if [ -f "$icon" ]; then
    check "icon ${size}x$size has that size" "${size}x$size" "$(png_size "$icon")"
  fi
done
md5sums_match() { (cd "$root" && md5sum --quiet -c "$work/control/md5sums"); }
check "md5sums match the files" yes "$(yes_if md5sums_match)"

# The desktop entry, the AppStream entry and the link between them
# (validate-tree finds the desktop file that <launchable> names).
desktop=$root/usr/share/applications/$id.desktop
if out=$(desktop-file-validate "$desktop" 2>&1); then
  check "desktop-file-validate" "" "$out"
else
  check "desktop-file-validate" "passes" "$out"
fi
if out=$(appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1) &&
  out=$(appstreamcli validate-tree --no-net "$root" 2>&1); then
  echo "ok: appstreamcli validate"
else
  check "appstreamcli validate" "passes" "$out"
fi
key() { sed -n "s/^$1=//p" "$desktop"; }
check "the desktop entry starts the packaged program" power-angle "$(key Exec)"
check "the desktop entry's icon is the packaged one" "$id" "$(key Icon)"
check "the AppStream release is the package's version" yes \
  "$(yes_if grep -q '<release version="1.0.0"' "$root/usr/share/metainfo/$id.metainfo.xml")"

# lintian: no errors. Its warnings are printed for the log.
lintian "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
check "lintian errors" "" "$(grep '^E: ' "$work/lintian" || true)"

# The manual page: groff reads it without a warning (lintian reads it with a
# UTF-8 preprocessor, which hides raw non-ASCII text), and it names the
# buttons and the chart's menu items by the captions the window shows (on
# lines long enough not to break them, with no overstriking).
zcat "$root/usr/share/man/man1/power-angle.1.gz" >"$work/power-angle.1"
check "groff warnings on the manual page" "" \
  "$(groff -man -Tutf8 -ww -P-cbou -rLL=1000n "$work/power-angle.1" 2>&1 >"$work/power-angle.txt")"
for caption in "расчёт мощности" "Построение графика"; do
  check "the manual page names the button \"$caption\"" yes \
    "$(yes_if grep -qF "$caption" "$work/power-angle.txt")"
done
for item in "Копировать изображение" "Копировать данные" "Сохранить изображение…" \
  "Сохранить данные…" "Показать всё"; do
  check "the manual page names the chart's menu item \"$item\"" yes \
    "$(yes_if grep -qxE " +$item" "$work/power-angle.txt")"
done

# It covers every option of the command line with an example, and every
# verdict code its CSV writes.
for option in --help --version --power --plot --scale --marks --level --analyze --clearing \
  --csv --batch; do
  check "the manual page tells of $option" yes "$(yes_if grep -qF -- "$option" "$work/power-angle.txt")"
done
for option in --power --plot --scale --marks --level --analyze --clearing --csv --batch; do
  check "the manual page has an example of $option" yes \
    "$(yes_if grep -qE -- "power-angle .*$option( |\.|$)" "$work/power-angle.txt")"
done
for code in ok below_norm below_emergency_norm touch no_crossing negative level_not_positive \
  unstable stable no_pre_fault_point no_post_fault_point fault_not_below_post; do
  check "the manual page tells of the verdict $code" yes \
    "$(yes_if grep -qxE " +$code( .*)?" "$work/power-angle.txt")"
done

# The unpacked program, started from a scratch working directory.
x_session_start
echo "display $DISPLAY"
mkdir "$work/run"
e2e_start_on_x "$work/run" "$root/usr/bin/power-angle"
echo "ok: the unpacked program shows Form1"

# The focus starts in Uc; the tab order is Uc, Eq, Xd, B, Button1, Memo1,
# Button2: six Tabs reach Button2, Space runs the plot.
keys Tab Tab Tab Tab Tab Tab space
x_session_wait 10 bmp_complete "$work/run/1.bmp" || true
check "the plot writes 1.bmp in the working directory" yes \
  "$(yes_if bmp_complete "$work/run/1.bmp")"
check "1.bmp begins with BM" BM "$(head -c 2 "$work/run/1.bmp" 2>/dev/null || true)"

e2e_close_with_alt_f4

e2e_finish
