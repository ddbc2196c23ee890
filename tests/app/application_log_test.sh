#!/usr/bin/env bash
# The log as a user takes it out of the window under a window manager (openbox, driven by xdotool):
# Ctrl+P shows only the presets with a warning or an error, and Ctrl+A Ctrl+C then puts exactly those
# blocks of the command line's log on the system's clipboard; Ctrl+P again and the copy is the whole
# log; Ctrl+S opens the save dialog. The settings file is kept in a temporary folder.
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

openbox > /dev/null 2>&1 & wm_pid=$!
sleep 1
"$app" --content-root "$content" & app_pid=$!
id=$(find_window ThornePresetConverter) || fail "no window titled ThornePresetConverter appeared"
wait_until_active "$id"
# Both pickers start at the plug-ins' folders; Convert sits in the middle of the window. A click while
# the window manager is still framing the window may be lost, as a user's would: a user clicks again
# when nothing happens, and so does the test, once nothing has been written for three seconds.
converted() { find "$content/Thorne2/presets" -name '*.preset' | wc -l; }
for _ in 1 2 3; do
    xdotool mousemove --window "$id" 300 155 click 1
    for _ in $(seq 1 30); do
        [ "$(converted)" -gt 0 ] && break 2
        sleep 0.1
    done
done
for _ in $(seq 1 100); do
    [ "$(converted)" -eq 24 ] && break
    sleep 0.1
done
[ "$(converted)" -eq 24 ] || fail "Convert did not convert the library"
sleep 1

# The log, clicked into, copied.
copied() {
    xdotool mousemove --window "$id" 300 300 click 1
    copy_focused
}
xdotool mousemove --window "$id" 300 300 click 1
xdotool key ctrl+p
copied
cmp -s "$work/copied" "$work/problems" || fail "the problems copied are not the log's blocks with problems:
$(diff "$work/problems" "$work/copied")"
xdotool key ctrl+p
copied
cmp -s "$work/copied" "$work/whole" || fail "the whole log copied is not the command line's:
$(diff "$work/whole" "$work/copied")"

xdotool key ctrl+s
find_window "Save the log" > /dev/null || fail "Ctrl+S opened no window titled Save the log"
echo "the problems view and the whole log copied as the command line wrote them; Ctrl+S opened the save dialog"
