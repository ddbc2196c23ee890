#!/usr/bin/env bash
# The window as a user meets it under a window manager (openbox): it may be resized and maximised,
# grows when asked and never shrinks below 600 x 400; a path typed right after start fills the first
# box; the folders chosen are there after a restart; a destination inside the source keeps Convert
# from writing anything; a settings file that cannot be read is ignored with one line on standard
# error, as is one far larger than the window's settings make; one just below that size is read, and
# kept whole; a settings file that is a link stays one. The settings file is kept in a temporary
# folder, never the user's own.
#   application_desktop_test.sh APPLICATION
set -u
app="$1"
. "$(dirname "$0")/window_manager_test.sh"

# A library of one preset (the magic, 16 bytes, no values, 16 bytes, no sample name).
mkdir -p "$work/library/Kicks"
preset "" "$work/library/Kicks/Kick.preset"

start_window_manager

size() { xdotool getwindowgeometry "$id" | awk '/Geometry:/ { print $2 }'; }
size_is() { [ "$(size)" = "$1" ]; }
size_is_not() { [ "$(size)" != "$1" ]; }
allows() {
    local actions action
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    for action in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
        grep -q "$action" <<< "$actions" || return 1
    done
}

# Typed at once, with no click: the first box takes it, whole.
start_window
xdotool type --delay 20 "$work/library"
xdotool key Return
wait_until_remembered sourceFolder "$work/library"

# The window manager may resize and maximise it; it grows when asked and stops at 600 x 400.
wait_for "$deadline" allows || fail "the window manager may not act on the window: $(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)"
xdotool windowsize "$id" 900 700
wait_for "$deadline" size_is 900x700 || fail "asked for 900 x 700, the window is $(size)"
xdotool windowsize "$id" 300 200
wait_for "$deadline" size_is_not 900x700 || fail "asked for 300 x 200, the window stayed at 900 x 700"
read -r width height <<< "$(size | tr x ' ')"
[ "$width" -ge 600 ] && [ "$height" -ge 400 ] || fail "the window shrank to ${width} x ${height}"
echo "resized to 900x700, and to $(size) when asked for 300x200"
close_window

# After a restart the first box holds the folder, and the keyboard is in it: End and more text go on
# from the remembered path; Tab takes it and goes on, to the browse button and to the second box. A
# destination inside the source keeps Convert from being pressed: from the destination's browse
# button, Tab reaches the log, where Space does nothing.
start_window
xdotool key End
xdotool type --delay 20 "/Kicks"
xdotool key Tab
wait_until_remembered sourceFolder "$work/library/Kicks"
xdotool key Tab
xdotool type --delay 20 "$work/library/Kicks/converted"
xdotool key Tab
wait_until_remembered destinationFolder "$work/library/Kicks/converted"
xdotool key Tab space
close_window

[ ! -e "$work/library/Kicks/converted" ] || fail "a destination inside the source was written into"
[ "$(find "$work/library" | wc -l)" -eq 3 ] || fail "something was written into the source: $(find "$work/library")"
echo "the folders were kept across a restart; nothing was written into the source"

# A settings file that cannot be read: one line on standard error, the window all the same, and the
# file left as it was.
printf 'not a settings file' > "$settings"
start_window
close_window
[ "$(cat "$settings")" = "not a settings file" ] || fail "the unreadable settings file was changed"
[ "$(wc -l < "$work/stderr")" -eq 1 ] && grep -q "settings file $settings cannot be read" "$work/stderr" ||
    fail "expected one line on standard error about the settings file: $(cat "$work/stderr")"
echo "an unreadable settings file was ignored: $(cat "$work/stderr")"

# Settings files of many entries beside the window's own (another program's, or a hostile one's),
# written as JUCE writes them: the window opens either way. One of 100,000 entries (3.7 MB) is larger
# than the window's settings could make it, and is left alone with one line.
entries() {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n'
    seq 1 "$1" | sed 's/.*/  <VALUE name="entry&" val="v"\/>/'
    printf '</PROPERTIES>\n'
}
entries 100000 > "$settings"
cp "$settings" "$work/large.settings"
start_window
close_window
cmp -s "$settings" "$work/large.settings" || fail "the large settings file was changed"
[ "$(wc -l < "$work/stderr")" -eq 1 ] && grep -q "settings file $settings is larger than 1 MB" "$work/stderr" ||
    fail "expected one line on standard error about the large settings file: $(cat "$work/stderr")"
rm "$work/large.settings"
echo "a settings file of 100,000 entries was left alone: $(cat "$work/stderr")"

# Just under 1 MB, and a link to a file elsewhere: read, and the folder typed is kept in the file the
# link leads to, with every other entry, the link still a link.
mkdir "$work/elsewhere"
entries 28000 > "$work/elsewhere/linked.settings"
[ "$(wc -c < "$work/elsewhere/linked.settings")" -lt 1048576 ] || fail "the settings file made is too large"
ln -sf "$work/elsewhere/linked.settings" "$settings"
start_window
xdotool key ctrl+a
xdotool type --delay 20 "$work/library"
xdotool key Return
wait_until_remembered sourceFolder "$work/library"
close_window
[ -L "$settings" ] || fail "the settings file that was a link is no longer one"
[ "$(grep -c '<VALUE name="entry[0-9]*" val="v"/>' "$settings")" -eq 28000 ] ||
    fail "the other entries of the settings file were not kept"
[ ! -s "$work/stderr" ] || fail "a settings file under 1 MB was refused: $(cat "$work/stderr")"
echo "a settings file of 28,000 entries behind a link was read, and written through the link"
