#!/usr/bin/env bash
# The log as a user takes it out of the window under a window manager (openbox, driven by xdotool),
# from the keyboard alone: after a batch, Ctrl+A Ctrl+C in the log puts the command line's log on the
# system's clipboard; Ctrl+P shows only the presets with a warning or an error, and the copy is then
# exactly those blocks of it; Ctrl+P again and the copy is the whole log; Ctrl+S opens the save dialog.
# The settings file is kept in a temporary folder.
#   application_log_test.sh APPLICATION COMMAND-LINE
set -u
app="$1"
cli="$2"
. "$(dirname "$0")/window_manager_test.sh"

# Presets whose sample is where it says, found only by the search (a warning), or nowhere (an error).
mkdir -p "$clicks/Factory" "$clicks/Moved" "$library/Bank" "$content/Thorne2/presets"
echo kick > "$clicks/Factory/Kick.wav"
echo snare > "$clicks/Moved/Snare.wav"
for i in $(seq 1 24); do
    case $((i % 4)) in
        0) preset Kick.wav "$library/Bank/P$i.preset" ;;
        1) preset Snare.wav "$library/Bank/P$i.preset" ;;
        *) preset Lost.wav "$library/Bank/P$i.preset" ;;
    esac
done
"$cli" --content-root "$content" "$library" "$work/command line" > "$work/log" 2> /dev/null
# The blocks of the presets with a problem, and the last line; the pane holds no final line break.
awk 'function flush() { if (problem) printf "%s", block; block = ""; problem = 0 }
     /^> converting / || /^done\.$/ { flush() }
     /^(Warning|ERROR) : / { problem = 1 }
     { block = block $0 "\n" }
     END { printf "%s", block }' "$work/log" | head -c -1 > "$work/problems"
head -c -1 "$work/log" > "$work/whole"
grep -q '^> converting' "$work/problems" || fail "the library gives no problem"
[ "$(grep -c '^> converting' "$work/problems")" -lt 24 ] || fail "every preset has a problem"

start_window_manager
# Both pickers start at the plug-ins' folders; from the first box, Tab goes to its browse button, the
# second box, its browse button and Convert.
app_arguments=(--content-root "$content")
first_box="$library"
second_box="$content/Thorne2/presets"
converted() { [ "$(find "$content/Thorne2/presets" -name '*.preset' | wc -l)" -eq 24 ]; }
undo_attempt() { rm -rf "$content/Thorne2/presets" && mkdir "$content/Thorne2/presets"; }
press_from_first_box converted Tab Tab Tab Tab space ||
    fail "Convert did not convert the library: $(find "$content/Thorne2/presets")"

# From Convert, or from Show the converted presets where the keyboard goes once the batch has ended,
# Tab goes on to the log; its copy is whole once the batch has logged its end.
walk_until_copied "$work/whole" || fail "the whole log copied is not the command line's:
$(diff "$work/whole" "$work/copied")"
xdotool key ctrl+p
wait_until_copied "$work/problems" || fail "the problems copied are not the log's blocks with problems:
$(diff "$work/problems" "$work/copied")"
xdotool key ctrl+p
wait_until_copied "$work/whole" || fail "the whole log copied is not the command line's:
$(diff "$work/whole" "$work/copied")"

xdotool key ctrl+s
find_window "Save the log" > /dev/null || fail "Ctrl+S opened no window titled Save the log"
echo "the problems view and the whole log copied as the command line wrote them; Ctrl+S opened the save dialog"
