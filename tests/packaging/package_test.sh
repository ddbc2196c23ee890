#!/usr/bin/env bash
# Makes the Debian package from a build folder, checks it as a distribution would (lintian, the menu
# entry, the AppStream metadata, the manual pages), unpacks it into a clean root, and converts a small
# tree with the unpacked command line, which must write exactly what the built one writes.
#   package_test.sh BUILD_FOLDER APP_ID
# Everything it makes stays in a temporary folder of its own.
set -euo pipefail
build="$1"
id="$2"
source_folder="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/thorne-package-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

echo "== making the package"
# The maintainer is whoever makes the package, named as Debian's tools take it; without one, nothing
# is made.
env -u DEBFULLNAME -u DEBEMAIL cpack --config "$build/CPackConfig.cmake" -B "$work/unnamed" > "$work/cpack.log" 2>&1 &&
    fail "a package was made without DEBFULLNAME and DEBEMAIL"
grep -q "Set DEBFULLNAME" "$work/cpack.log" || { cat "$work/cpack.log"; fail "no word of DEBFULLNAME and DEBEMAIL"; }
export DEBFULLNAME="Package Test" DEBEMAIL="package-test@example.org"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/out/*.deb)"
echo "$(basename "$deb")"

echo "== its control data"
dpkg-deb --field "$deb" Package Version Depends Section
[ "$(dpkg-deb --field "$deb" Version)" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
    fail "the package's version is not the project's"
# Computed by dpkg-shlibdeps: the C library and what the window needs, such as FreeType.
dpkg-deb --field "$deb" Depends | grep -q "libc6" || fail "no dependency on libc6"
dpkg-deb --field "$deb" Depends | grep -q "libfreetype6" || fail "no dependency on libfreetype6"
dpkg-deb --field "$deb" Depends | grep -q "libfontconfig1" || fail "no dependency on libfontconfig1"
# Faces that draw Japanese, Chinese and emoji names as outlines.
dpkg-deb --field "$deb" Recommends | grep -q "fonts-droid-fallback | fonts-noto-cjk" ||
    fail "no recommended face for CJK names"
dpkg-deb --field "$deb" Recommends | grep -q "fonts-symbola" || fail "no recommended face for emoji"
# The system's folder and save dialogs, which the window opens where one is installed.
dpkg-deb --field "$deb" Recommends | grep -q "zenity | kdialog" || fail "zenity or kdialog not recommended"

[ "$(dpkg-deb --field "$deb" Maintainer)" = "Package Test <package-test@example.org>" ] ||
    fail "the maintainer is not the one who made the package: $(dpkg-deb --field "$deb" Maintainer)"
[ -z "$(dpkg-deb --field "$deb" Homepage)" ] || fail "a Homepage field: the project has no web address"

echo "== unpacked into a clean root"
root="$work/root"
dpkg-deb -x "$deb" "$root"
zcat "$root/usr/share/doc/thorne-preset-converter/changelog.gz" | grep -q "^ -- Package Test <package-test@example.org>  " ||
    fail "the changelog does not name the maintainer"
# No address that does not exist, in the control data or in any file.
dpkg-deb -e "$deb" "$work/control"
! grep -r -I -l "thornepresetconverter\.org" "$root" "$work/control" || fail "a file names thornepresetconverter.org"
for path in \
    usr/bin/ThornePresetConverter \
    usr/bin/thorne-preset-convert \
    "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/man/man1/thorne-preset-convert.1.gz \
    usr/share/man/man1/ThornePresetConverter.1.gz \
    usr/share/doc/thorne-preset-converter/copyright \
    usr/share/doc/thorne-preset-converter/changelog.gz; do
    [ -s "$root/$path" ] || fail "missing: /$path"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} icon"
done
# Nothing but what a desktop application installs.
unexpected="$(cd "$root" && find . -type f | grep -v -E '^\./usr/(bin|share/(applications|metainfo|icons|man|doc))/' || true)"
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"

echo "== the menu entry and the metadata"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
grep -q "^Exec=ThornePresetConverter$" "$root/usr/share/applications/$id.desktop" || fail "Exec"
grep -q "^Icon=$id$" "$root/usr/share/applications/$id.desktop" || fail "Icon"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

echo "== the manual pages"
for page in thorne-preset-convert ThornePresetConverter; do
    text="$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2> "$work/man.err")"
    [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man reports problems in $page.1"; }
    echo "$text" | grep -q "^NAME" || fail "$page.1 has no NAME"
done
# Every option --help lists is on the page.
for option in $("$root/usr/bin/thorne-preset-convert" --help | grep -o -E '^  --[a-z-]+'); do
    zcat "$root/usr/share/man/man1/thorne-preset-convert.1.gz" | grep -q -- "${option//-/\\\\-}" ||
        fail "the manual page lacks $option"
done

echo "== lintian"
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" | tee "$work/lintian.log" || fail "lintian reports errors"

echo "== the installed command line converts as the built one does"
tree="$work/presets"
mkdir -p "$tree/Drums" "$work/content"
for seed in "$source_folder"/fuzz/corpus/*; do
    cp "$seed" "$tree/Drums/$(basename "$seed").preset"
done
mkdir -p "$work/built" "$work/installed"
"$build/bin/thorne-preset-convert" --content-root "$work/content" "$tree" "$work/built" > "$work/built.log" 2>&1 || true
"$root/usr/bin/thorne-preset-convert" --content-root "$work/content" "$tree" "$work/installed" > "$work/installed.log" 2>&1 || true
diff -r "$work/built" "$work/installed" || fail "the installed command line wrote other files"
diff "$work/built.log" "$work/installed.log" || fail "the installed command line logged otherwise"
[ "$(find "$work/installed" -type f | wc -l)" -gt 10 ] || fail "too few presets converted"

echo "package test passed"
