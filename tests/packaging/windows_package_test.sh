#!/usr/bin/env bash
# Makes the Windows zip from a build folder, checks that it holds the two programs, the README, the
# licence and the user's documents and nothing else, that both programs carry an icon, version
# information naming the build's version and its copyright, and an application manifest, and runs the
# unpacked command line under Wine, which must be the build's version.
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

# Windows reads a program's manifest before it starts it, and refuses to start it when the manifest is
# not well-formed. Both programs are aware of long paths and made for Windows 10 and 11; the window is
# aware of each monitor's DPI, as JUCE makes it at its start.
setting() { # MANIFEST NAMESPACE ELEMENT [ATTRIBUTE]: the element's text, or its attribute's value
    local path="//*[local-name()='$3' and namespace-uri()='$2']"
    xmllint --xpath "string($path${4:+/@$4})" "$1"
}
expect_setting() { # PROGRAM MANIFEST EXPECTED NAMESPACE ELEMENT [ATTRIBUTE]
    local value
    value="$(setting "$2" "${@:4}")" || fail "$1's manifest is not well-formed"
    [ "$value" = "$3" ] || fail "$1's manifest has $5 \"$value\", not \"$3\""
}
settings=http://schemas.microsoft.com/SMI/2016/WindowsSettings
for program in ThornePresetConverter.exe thorne-preset-convert.exe; do
    manifest="$work/$program.manifest"
    wrestool -x --raw --type=24 --name=1 "$work/unpacked/$folder/$program" > "$manifest"
    [ -s "$manifest" ] || fail "$program carries no manifest"
    expect_setting "$program" "$manifest" true "$settings" longPathAware
    expect_setting "$program" "$manifest" "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" \
        urn:schemas-microsoft-com:compatibility.v1 supportedOS Id
done
expect_setting ThornePresetConverter.exe "$work/ThornePresetConverter.exe.manifest" "PerMonitorV2, PerMonitor" \
    "$settings" dpiAwareness
expect_setting ThornePresetConverter.exe "$work/ThornePresetConverter.exe.manifest" true/pm \
    http://schemas.microsoft.com/SMI/2005/WindowsSettings dpiAware

said="$("$wine" "$work/unpacked/ThornePresetConverter-$version-windows-x64/thorne-preset-convert.exe" --version)"
said="${said%%$'\n'*}" # its first line: the name and the version
[ "$said" = "thorne-preset-convert $version" ] || fail "the unpacked command line says: $said"
echo "$(basename "$zip"): the two programs with their icon, version and manifest, the README, the licence and the documents; the command line says \"$said\""
