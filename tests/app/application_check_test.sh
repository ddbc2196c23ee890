#!/usr/bin/env bash
# Check as a user reaches it under a window manager (openbox, driven by xdotool), from the keyboard
# alone: Tab from the first box to Check and Space, into a destination still to be made. The log it
# shows, taken out through the system's clipboard, is the command line's log of converting the same
# library; nothing is written anywhere, not even the destination. The settings file is kept in a
# temporary folder.
#   application_check_test.sh APPLICATION COMMAND-LINE
set -u
app="$1"
cli="$2"
. "$(dirname "$0")/window_manager_test.sh"

# A library with a preset whose sample is there, one whose sample is missing and a file that is no
# preset; the destination, the second picker's default, is still to be made.
destination="$content/Thorne2/presets"
mkdir -p "$clicks/Factory" "$library/Bank" "$(dirname "$destination")"
echo kick > "$clicks/Factory/Kick.wav"
preset Kick.wav "$library/Bank/Kick.preset"
preset Lost.wav "$library/Bank/Lost.preset"
echo "not a preset" > "$library/Bank/Bad.preset"
"$cli" --content-root "$content" "$library" "$work/command line" > "$work/log" 2> /dev/null
head -c -1 "$work/log" > "$work/expected"
rm -rf "$work/command line"
grep -q '^done\.$' "$work/log" || fail "the command line did not convert the library"
listing() { find "$content" -printf '%p %s %T@\n' | sort; }
listing > "$work/before"

start_window_manager
# From the first box: its browse button, the second box and its browse button, Convert, Check; then Tab
# goes on to the log, which holds all of it once its copy is the whole log.
app_arguments=(--content-root "$content")
first_box="$library"
second_box="$destination"
shown() { copied_here_or_next "$work/expected"; }
press_from_first_box shown Tab Tab Tab Tab Tab space || fail "the log Check showed is not the command line's:
$(diff "$work/expected" "$work/copied")"
[ -e "$destination" ] && fail "Check made the destination"
listing > "$work/after"
cmp -s "$work/before" "$work/after" || fail "Check wrote something:
$(diff "$work/before" "$work/after")"
echo "Check, reached from the keyboard, showed the command line's log and wrote nothing"
