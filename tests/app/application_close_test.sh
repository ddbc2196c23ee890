#!/usr/bin/env bash
# Closes the application's window in the middle of a batch, as a user does with the window manager's
# close button (Alt+F4 under openbox, which asks the window to close), and checks that the program
# ends, before the rest of the batch, leaving only complete documents behind.
#   application_close_test.sh APPLICATION
set -u
app="$1"
. "$(dirname "$0")/window_manager_test.sh"

# A library that takes seconds: presets that each embed a 512 KB sample. A Thorne 1 preset with no
# parameter values: the magic, 16 bytes, the count 0, 16 bytes, the name's length and the name.
presets=1500
mkdir -p "$clicks/Factory" "$library" "$content/Thorne2/presets"
head -c 524288 /dev/urandom > "$clicks/Factory/Kick.wav"
preset Kick.wav "$work/one.preset"
(cd "$library" && tee $(seq -f 'P%g.preset' 1 $presets) < "$work/one.preset" > /dev/null)
out="$content/Thorne2/presets"

start_window_manager
# Both pickers start at the plug-ins' folders; from the first box, Tab goes to its browse button, the
# second box, its browse button and Convert. The batch has begun once a document is there.
app_arguments=(--content-root "$content")
first_box="$library"
second_box="$out"
converting() { find "$out" -name '*.preset' | grep -q .; }
undo_attempt() { rm -rf "$out" && mkdir "$out"; }
press_from_first_box converting Tab Tab Tab Tab space || fail "Convert started no batch"
xdotool windowactivate --sync "$id" key alt+F4
closed_at=$SECONDS
wait_for "$deadline" has_ended "$app_pid" || fail "the program still runs $deadline s after its window was closed"

documents=$(find "$out" -type f | wc -l)
echo "closed after $documents of $presets documents; the program ended $((SECONDS - closed_at)) s later"
[ "$documents" -lt "$presets" ] || fail "the whole batch was converted: closing did not stop it"
# Every file is a whole document (a temporary file left behind would be one that is not).
find "$out" -type f -print0 | xargs -0 -r xmllint --noout || fail "a file is not a complete document"
