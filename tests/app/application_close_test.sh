#!/usr/bin/env bash
# Closes the application's window in the middle of a batch, as a user does with the window manager's
# close button (Alt+F4 under openbox, which asks the window to close), and checks that the program
# ends within seconds, before the rest of the batch, leaving only complete documents behind.
#   application_close_test.sh APPLICATION
set -u
app="$1"
. "$(dirname "$0")/window_manager_test.sh"

# A library that takes seconds: presets that each embed a 512 KB sample. A Thorne 1 preset with no
# parameter values: the magic, 16 bytes, the count 0, 16 bytes, the name's length and the name.
presets=1500
clicks="$work/Halvorn/Thorne - Pellowin/Clicks/Factory"
mkdir -p "$clicks" "$work/Halvorn/Thorne - Pellowin/Presets" "$work/Halvorn/Thorne2/presets"
head -c 524288 /dev/urandom > "$clicks/Kick.wav"
{ printf 'PHXF'; head -c 16 /dev/zero; printf '\0\0\0\0'; head -c 16 /dev/zero; printf '\x08\0\0\0Kick.wav'; } \
    > "$work/one.preset"
(cd "$work/Halvorn/Thorne - Pellowin/Presets" && tee $(seq -f 'P%g.preset' 1 $presets) < "$work/one.preset" > /dev/null)
out="$work/Halvorn/Thorne2/presets"

openbox > /dev/null 2>&1 & wm_pid=$!
sleep 1
"$app" --content-root "$work/Halvorn" & app_pid=$!

id=$(find_window ThornePresetConverter) || { echo "no window titled ThornePresetConverter appeared" >&2; exit 1; }
sleep 1

# Both pickers start at the plug-ins' folders; Convert sits in the middle of the window.
xdotool mousemove --window "$id" 300 155 click 1
for _ in $(seq 1 100); do
    [ "$(find "$out" -name '*.preset' | wc -l)" -gt 0 ] && break
    sleep 0.05
done
xdotool windowactivate --sync "$id" key alt+F4
closed_at=$SECONDS

for _ in $(seq 1 100); do
    kill -0 $app_pid 2>/dev/null || break
    sleep 0.1
done
if kill -0 $app_pid 2>/dev/null; then
    echo "the program still runs 10 s after its window was closed" >&2
    exit 1
fi

documents=$(find "$out" -type f | wc -l)
echo "closed after $documents of $presets documents; the program ended $((SECONDS - closed_at)) s later"
if [ "$documents" -ge "$presets" ]; then
    echo "the whole batch was converted: closing did not stop it" >&2
    exit 1
fi
# Every file is a whole document (a temporary file left behind would be one that is not).
find "$out" -type f -print0 | xargs -0 -r xmllint --noout || { echo "a file is not a complete document" >&2; exit 1; }
