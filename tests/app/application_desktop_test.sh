#!/usr/bin/env bash
# The window as a user meets it under a window manager (openbox): it may be resized and maximised,
# grows when asked and never shrinks below 600 x 400; a path typed right after start fills the first
# box; the folders chosen are there after a restart; a destination inside the source keeps Convert
# from writing anything; after a batch, Show the converted presets opens the destination with the
# desktop's opener (here a stand-in that notes what it was asked); a settings file that cannot be read
# is ignored with one line on standard error, as is one far larger than the window's settings make; one
# just below that size is read, and kept whole, as quickly; a settings file that is a link stays one. The
# settings file is kept in a temporary folder, never the user's own.
#   application_desktop_test.sh APPLICATION
set -u
app="$1"
. "$(dirname "$0")/window_manager_test.sh"

settings="$XDG_CONFIG_HOME/ThornePresetConverter/ThornePresetConverter.settings"

# A library of one preset (the magic, 16 bytes, no values, 16 bytes, no sample name) and an empty
# folder to convert into.
mkdir -p "$work/library/Kicks" "$work/out"
{ printf 'PHXF'; head -c 16 /dev/zero; printf '\0\0\0\0'; head -c 16 /dev/zero; printf '\0\0\0\0'; } \
    > "$work/library/Kicks/Kick.preset"

# The desktop's opener, as the program finds it on the PATH.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

openbox > /dev/null 2>&1 & wm_pid=$!
sleep 1

start() {
    "$app" 2> "$work/stderr" & app_pid=$!
    id=$(find_window ThornePresetConverter) || fail "no window titled ThornePresetConverter appeared"
    # A user types once the window is there and the window manager has given it the keyboard.
    wait_until_active "$id"
}

close() {
    xdotool windowactivate --sync "$id" key alt+F4
    for _ in $(seq 1 50); do
        kill -0 $app_pid 2>/dev/null || return 0
        sleep 0.1
    done
    fail "the program still runs 5 s after its window was closed"
}

size() { xdotool getwindowgeometry "$id" | awk '/Geometry:/ { print $2 }'; }

remembered() { grep -o "name=\"$1\" val=\"[^\"]*\"" "$settings" 2>/dev/null | sed 's/.*val="//; s/"$//'; }

# Typed at once, with no click: the first box takes it, whole.
start
xdotool type --delay 20 "$work/library"
xdotool key Return
sleep 0.5

# The window manager may resize and maximise it; it grows when asked and stops at 600 x 400.
actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
for action in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
    echo "$actions" | grep -q "$action" || fail "the window manager may not act on the window: $action ($actions)"
done
xdotool windowsize "$id" 900 700
sleep 0.5
[ "$(size)" = "900x700" ] || fail "asked for 900 x 700, the window is $(size)"
xdotool windowsize "$id" 300 200
sleep 0.5
read -r width height <<< "$(size | tr x ' ')"
[ "$width" -ge 600 ] && [ "$height" -ge 400 ] || fail "the window shrank to ${width} x ${height}"
echo "resized to 900x700, and to $(size) when asked for 300x200"
close

[ "$(remembered sourceFolder)" = "$work/library" ] ||
    fail "the typed source was not kept: $(cat "$settings" 2>/dev/null)"

# After a restart the first box holds the folder, and the keyboard is in it: End and more text go on
# from the remembered path. A destination inside the source is refused before any press.
start
xdotool key End
xdotool type --delay 20 "/Kicks"
xdotool key Return
sleep 0.3
xdotool key Tab
sleep 0.3
xdotool key Tab
sleep 0.3
xdotool type --delay 20 "$work/library/Kicks/converted"
xdotool key Return
sleep 0.5
xdotool mousemove --window "$id" 300 155 click 1
sleep 1
close

[ "$(remembered sourceFolder)" = "$work/library/Kicks" ] ||
    fail "the source was not there after the restart: $(cat "$settings")"
[ "$(remembered destinationFolder)" = "$work/library/Kicks/converted" ] ||
    fail "the destination typed was not taken: $(cat "$settings")"
[ ! -e "$work/library/Kicks/converted" ] || fail "a destination inside the source was written into"
[ "$(find "$work/library" | wc -l)" -eq 3 ] || fail "something was written into the source: $(find "$work/library")"
echo "the folders were kept across a restart; nothing was written into the source"

# A batch into an empty folder, then Show the converted presets, below the progress bar.
start
xdotool key Tab
sleep 0.3
xdotool key Tab
sleep 0.3
xdotool type --delay 20 "$work/out"
xdotool key Return
sleep 0.5
xdotool mousemove --window "$id" 300 155 click 1
# No plug-in is installed here, so the window first asks whether to convert without click samples:
# Return in that box says yes.
box=$(find_window warning) || fail "Convert without the clicks folder asked nothing"
xdotool windowactivate --sync "$box" key Return
for _ in $(seq 1 50); do
    [ -f "$work/out/Kick.preset" ] && break
    sleep 0.1
done
[ -f "$work/out/Kick.preset" ] || fail "Convert did not fill the destination: $(cat "$settings"; find "$work/out")"
sleep 1
xdotool mousemove --window "$id" 470 166 click 1
for _ in $(seq 1 50); do
    [ -f "$work/opened" ] && break
    sleep 0.1
done
[ "$(cat "$work/opened" 2>/dev/null)" = "$work/out" ] ||
    fail "Show the converted presets did not open the destination: $(cat "$work/opened" 2>/dev/null)"
close
echo "converted into $work/out and opened it"

# A settings file that cannot be read: one line on standard error, the window all the same, and the
# file left as it was.
printf 'not a settings file' > "$settings"
start
close
[ "$(cat "$settings")" = "not a settings file" ] || fail "the unreadable settings file was changed"
[ "$(wc -l < "$work/stderr")" -eq 1 ] && grep -q "settings file $settings cannot be read" "$work/stderr" ||
    fail "expected one line on standard error about the settings file: $(cat "$work/stderr")"
echo "an unreadable settings file was ignored: $(cat "$work/stderr")"


# Settings files of many entries beside the window's own (another program's, or a hostile one's),
# written as JUCE writes them: the window is there within 3 s either way. One of 100,000 entries
# (3.7 MB) is larger than the window's settings could make it, and is left alone with one line.
entries() {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n'
    seq 1 "$1" | sed 's/.*/  <VALUE name="entry&" val="v"\/>/'
    printf '</PROPERTIES>\n'
}
start_at_once() {
    "$app" 2> "$work/stderr" & app_pid=$!
    id=$(timeout 3 xdotool search --sync --onlyvisible --name '^ThornePresetConverter$' | head -n 1) ||
        fail "no window within 3 s with a settings file of $(wc -c < "$settings") bytes"
}
entries 100000 > "$settings"
cp "$settings" "$work/large.settings"
start_at_once
close
cmp -s "$settings" "$work/large.settings" || fail "the large settings file was changed"
[ "$(wc -l < "$work/stderr")" -eq 1 ] && grep -q "settings file $settings is larger than 1 MB" "$work/stderr" ||
    fail "expected one line on standard error about the large settings file: $(cat "$work/stderr")"
rm "$work/large.settings"
echo "a settings file of 100,000 entries was left alone: $(cat "$work/stderr")"

# Just under 1 MB, and a link to a file elsewhere: read at once, and the folder typed is kept in the
# file the link leads to, with every other entry, the link still a link.
mkdir "$work/elsewhere"
entries 28000 > "$work/elsewhere/linked.settings"
[ "$(wc -c < "$work/elsewhere/linked.settings")" -lt 1048576 ] || fail "the settings file made is too large"
ln -sf "$work/elsewhere/linked.settings" "$settings"
start_at_once
wait_until_active "$id"
xdotool key ctrl+a
xdotool type --delay 20 "$work/library"
xdotool key Return
sleep 0.5
close
[ -L "$settings" ] || fail "the settings file that was a link is no longer one"
[ "$(remembered sourceFolder)" = "$work/library" ] || fail "the typed source was not kept in the linked file"
[ "$(grep -c '<VALUE name="entry[0-9]*" val="v"/>' "$settings")" -eq 28000 ] ||
    fail "the other entries of the settings file were not kept"
[ ! -s "$work/stderr" ] || fail "a settings file under 1 MB was refused: $(cat "$work/stderr")"
echo "a settings file of 28,000 entries behind a link was read, and written through the link"
