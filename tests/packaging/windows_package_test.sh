#!/usr/bin/env bash
# Makes the Windows zip from a build folder, checks that it holds the two programs, the README, the
# licence and the user's documents and nothing else, that both programs carry an icon and version
# information naming the build's version and its copyright, and runs the unpacked command line under
# Wine, which must be the build's version.
#   windows_package_test.sh BUILD_FOLDER WINE COPYRIGHT
# Everything it makes stays in a temporary folder of its own.
set -euo pipefail
build="$1"
wine="$2"
copyright="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/thorne-windows-package-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
zip="$work/out/ThornePresetConverter-$version-windows-x64.zip"
[ -f "$zip" ] || fail "no $zip"

unzip -q "$zip" -d "$work/unpacked"
listing="$(cd "$work/unpacked" && find . -type f | sort)"
folder="./ThornePresetConverter-$version-windows-x64"
expected="$folder/LICENSE
$folder/README.md
$folder/ThornePresetConverter.exe
$folder/docs/CONVERTING.md
$folder/docs/WINDOWS.md
$folder/docs/window.png
$folder/thorne-preset-convert.exe"
[ "$listing" = "$expected" ] || fail "the zip holds: $listing"

# Explorer shows a program's icon and, in its properties, the version information it carries.
for program in ThornePresetConverter.exe thorne-preset-convert.exe; do
    exe="$work/unpacked/$folder/$program"
    resources="$(wrestool -l "$exe")"
    grep -q -- "--type=14" <<< "$resources" || fail "$program carries no icon: $resources"
    information="$(wrestool -x --raw --type=16 "$exe" | tr -d '\0')"
    for field in "ProductVersion$version" "FileVersion$version" "LegalCopyright$copyright"; do
        grep -q -F -- "$field" <<< "$information" || fail "$program's version information lacks $field"
    done
done

said="$("$wine" "$work/unpacked/ThornePresetConverter-$version-windows-x64/thorne-preset-convert.exe" --version)"
said="${said%%$'\n'*}" # its first line: the name and the version
[ "$said" = "thorne-preset-convert $version" ] || fail "the unpacked command line says: $said"
echo "$(basename "$zip"): the two programs with their icon and version, the README, the licence and the documents; the command line says \"$said\""
