#!/usr/bin/env bash
# The installed programs, as a user gets them.
#
#   package_test.sh install BUILD SOURCE CPACK MODULE_DIR
#     `cmake --install` of the build folder into a temporary prefix.
#   package_test.sh package BUILD SOURCE CPACK MODULE_DIR
#     The Debian package made with CPack from the build folder, unpacked
#     with dpkg-deb into a temporary root; its control fields, its menu
#     entry, data file type, icons and manual pages, and lintian.
#
# In both, the installed kanromo runs every installed example and writes
# the golden report to the byte, with the same run log as the build
# folder's kanromo; the installed kanromo --pdf loads the installed printing
# module and writes a PDF file; the installed kanromo-gui finds the module.
# MODULE_DIR is the module's folder under the prefix (e.g. lib/kanromo).
# Exit 77 (skipped) when a tool the check needs is missing.
set -euo pipefail

mode=$1 build=$2 source=$3 cpack=$4 module_dir=$5
export LC_ALL=C.UTF-8

skip() {
  echo "package_test: skipped: $1 (install them with scripts/install-deps package)"
  exit 77
}
fail() {
  echo "package_test: FAIL: $*" >&2
  exit 1
}

need=(file)
[ "$mode" = package ] && need+=(dpkg-deb dpkg-shlibdeps lintian desktop-file-validate update-mime-database man)
missing=()
for tool in "${need[@]}"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ -x "$cpack" ] || missing+=("$cpack")
[ ${#missing[@]} -eq 0 ] || skip "missing ${missing[*]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The installed tree: $prefix/bin/kanromo and the rest.
case "$mode" in
  install)
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
    ;;
  package)
    "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
      { cat "$work/cpack.log"; fail "cpack"; }
    debs=("$work"/out/kanromo_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single kanromo_*.deb: $(ls "$work/out")"
    deb=${debs[0]}
    dpkg-deb -x "$deb" "$work/root"
    prefix=$work/root/usr
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "package_test: installed tree $prefix"

for f in bin/kanromo bin/kanromo-gui "$module_dir/libkanromo_qtprint.so" share/man/man1/kanromo.1.gz \
  share/man/man1/kanromo-gui.1.gz share/applications/kanromo.desktop share/mime/packages/kanromo.xml \
  share/doc/kanromo/copyright share/doc/kanromo/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

# Every example with a golden report: the installed program writes the
# golden report to the byte, and its run log is the build folder's (the
# times of day masked).
mask_times() { sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2}/hh:mm:ss/g' "$1"; }
examples=0
for golden in "$source"/examples/golden/*.report.txt; do
  name=$(basename "$golden" .report.txt)
  installed_example=$prefix/share/kanromo/examples/$name.DAT
  [ -f "$installed_example" ] || fail "example not installed: $name.DAT"
  cmp -s "$installed_example" "$source/examples/$name.DAT" || fail "installed $name.DAT differs from examples/$name.DAT"
  for who in installed build; do
    mkdir -p "$work/run-$who-$name"
    program=$prefix/bin/kanromo
    [ "$who" = build ] && program=$build/kanromo
    status=0
    (cd "$work/run-$who-$name" && "$program" --yes "$installed_example" >log.txt 2>err.txt) || status=$?
    [ "$status" -eq 0 ] || fail "$who kanromo --yes $name.DAT ended with $status: $(cat "$work/run-$who-$name/err.txt")"
  done
  cmp "$work/run-installed-$name/出力結果.txt" "$golden" || fail "installed kanromo: report of $name differs from the golden one"
  cmp "$work/run-build-$name/出力結果.txt" "$golden" || fail "build folder's kanromo: report of $name differs from the golden one"
  diff <(mask_times "$work/run-installed-$name/log.txt") <(mask_times "$work/run-build-$name/log.txt") ||
    fail "run log of $name: installed and build folder differ"
  [ -s "$work/run-installed-$name/log.txt" ] || fail "empty run log of $name"
  examples=$((examples + 1))
done
[ "$examples" -ge 1 ] || fail "no golden example found"
echo "package_test: $examples examples: the golden reports, the build folder's run logs"

# The printer report of the design example to a PDF file (the control
# record's output device, its 11th field, set to 0), through the module in
# the installed module folder, not the one in the build folder.
mkdir "$work/pdf"
awk -F, -v OFS=, 'done == 0 && seen { $11 = 0; done = 1 } /^\*\r?$/ { seen = 1 } { print }' \
  "$prefix/share/kanromo/examples/KGA.DAT" >"$work/pdf/KGA.DAT"
cmp -s "$work/pdf/KGA.DAT" "$prefix/share/kanromo/examples/KGA.DAT" && fail "the output device was not changed"
status=0
(cd "$work/pdf" && QT_QPA_PLATFORM=offscreen LD_DEBUG=files "$prefix/bin/kanromo" --yes --pdf 出力結果.pdf KGA.DAT \
  >log.txt 2>err.txt) || status=$?
[ "$status" -eq 0 ] || fail "kanromo --pdf ended with $status: $(grep -v '^ *[0-9]*:' "$work/pdf/err.txt")"
[ ! -e "$work/pdf/出力結果.txt" ] || fail "kanromo --pdf wrote the text report"
pdf_kind=$(file -b "$work/pdf/出力結果.pdf")
grep -q '^PDF document' <<<"$pdf_kind" || fail "no PDF file: $pdf_kind"
module=$(readlink -f "$prefix/$module_dir/libkanromo_qtprint.so")
grep -q "calling init: .*libkanromo_qtprint.so" "$work/pdf/err.txt" || fail "the printing module was not loaded"
loaded=$(sed -n 's/.*calling init: \(.*libkanromo_qtprint.so\)$/\1/p' "$work/pdf/err.txt" | head -n 1)
[ "$(readlink -f "$loaded")" = "$module" ] || fail "kanromo loaded $loaded, not the installed $module"
if command -v pdftotext >/dev/null; then
  pdftotext "$work/pdf/出力結果.pdf" "$work/pdf/text.txt"
  grep -q '事業名 : 東原地区かんがい用水' "$work/pdf/text.txt" || fail "the PDF holds no report of the example"
fi
echo "package_test: kanromo --pdf: $pdf_kind, module $loaded"

# The desktop program links the module through its run path.
gui_libraries=$(ldd "$prefix/bin/kanromo-gui")
gui_module=$(sed -n 's/^\s*libkanromo_qtprint.so => \(.*\) (0x[0-9a-f]*)$/\1/p; s/^\s*libkanromo_qtprint.so => not found$/nowhere/p' \
  <<<"$gui_libraries")
[ "$(readlink -f "$gui_module")" = "$module" ] || fail "kanromo-gui finds the module at '$gui_module', not $module"
! grep -q 'not found' <<<"$gui_libraries" || fail "kanromo-gui misses libraries: $gui_libraries"

# The icon in every size of the icon theme, each drawn at its own size.
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/kanromo.png
  [ -f "$png" ] || fail "icon ${size}x${size} not installed"
  kind=$(file -b "$png")
  grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" <<<"$kind" || fail "icon $png: $kind"
done
cmp -s "$prefix/share/icons/hicolor/128x128/apps/kanromo.png" "$prefix/share/icons/hicolor/256x256/apps/kanromo.png" &&
  fail "icons of different sizes are the same file"

[ "$mode" = package ] || { echo "package_test: cmake --install: all good"; exit 0; }

# --- The Debian package's own checks.

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kanromo ] || fail "package name $(field Package)"
version=$(sed -n 's/^project(kanromo VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$(field Version)" = "$version" ] || fail "version $(field Version), project $version"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
for dep in fonts-ipafont-mincho fonts-ipafont-gothic libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
  grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
description=$(field Description)
grep -q 'irrigation pipe networks' <<<"$description" || fail "no English description"
grep -q '管路網' <<<"$description" || fail "no Japanese description"
echo "package_test: $(basename "$deb"): Depends: $depends"

# The menu entry, and the data file type it opens.
desktop=$prefix/share/applications/kanromo.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -q '^Name\[ja\]=' "$desktop" || fail "the menu entry has no Japanese name"
grep -q '^Categories=.*Science;.*Engineering;' "$desktop" || fail "the menu entry is not under Science/Engineering"
mime_type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$desktop")
[ -n "$mime_type" ] || fail "the menu entry opens no file type"
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/kanromo.xml" "$work/mime/packages/"
XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.err" || fail "update-mime-database: $(cat "$work/mime.err")"
[ ! -s "$work/mime.err" ] || fail "update-mime-database: $(cat "$work/mime.err")"
grep -q "^[0-9]*:$mime_type:\*\.dat$" "$work/mime/globs2" || fail "$mime_type is not *.dat: $(cat "$work/mime/globs2")"

# The manual pages render without a formatter warning, in Japanese.
for page in kanromo kanromo-gui; do
  MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$prefix/share/man/man1/$page.1.gz" >"$work/$page.tty" 2>"$work/$page.err" ||
    fail "man -l $page.1.gz: $(cat "$work/$page.err")"
  [ ! -s "$work/$page.err" ] || fail "man -l $page.1.gz: $(cat "$work/$page.err")"
  # Plain text: without the overstrikes of bold and underlined letters.
  sed -E 's/.\x08//g' "$work/$page.tty" >"$work/$page.txt"
  grep -q '^名前' "$work/$page.txt" || fail "$page(1) has no 名前 section"
  width=$(wc -L <"$work/$page.txt")
  [ "$width" -le 80 ] || fail "$page(1) has lines $width columns wide"
done
for text in '--yes' '--answers SEQ' '--pdf FILE' '--help' '--version' '終了ステータス' '出力結果.txt' \
  'libkanromo_qtprint.so' 'データファイル'; do
  grep -q -e "$text" "$work/kanromo.txt" || fail "kanromo(1) does not mention $text"
done
for code in 0 1 2 3; do
  grep -qE "^ +$code +[^ ]" "$work/kanromo.txt" || fail "kanromo(1) does not explain exit code $code"
done

# lintian: no error. Its other findings are shown in the test's output.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || {
  cat "$work/lintian.txt"
  fail "lintian found errors"
}
echo "package_test: lintian: $(grep -c '^[EWX]: ' "$work/lintian.txt") error(s) and warning(s)"
cat "$work/lintian.txt"
echo "package_test: Debian package: all good"
