#!/usr/bin/env bash
# Starts the built application on the current X display and checks that it opens a window titled
# "ThornePresetConverter" of 600 x 400, then closes it. The window may show up in the tree before it
# has its size, so the check waits until that size appears.
#   application_window_test.sh [EMULATOR] APPLICATION     (the emulator runs a cross-built one: Wine)
set -u
. "$(dirname "$0")/wait.sh"

# The window reads the user's settings: these are a temporary folder's, never the user's own.
export XDG_CONFIG_HOME="$(mktemp -d "${TMPDIR:-/tmp}/thorne-window-settings-XXXXXX")"
"$@" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT

titled() { xwininfo -root -tree 2>/dev/null | grep '"ThornePresetConverter"'; }
# Done once the window has its size, or the program has ended without it.
sized_or_ended() { titled | grep ' 600x400+' | head -n 1 | grep . || has_ended $pid; }

found=$(wait_for "$deadline" sized_or_ended)
if [ -n "$found" ]; then
    echo "found: $found"
    exit 0
fi

if has_ended $pid; then
    echo "the application exited before opening its window" >&2
elif [ -n "$(titled)" ]; then
    echo "a window titled ThornePresetConverter appeared, but not at 600 x 400:" >&2
    titled >&2
else
    echo "no window titled ThornePresetConverter appeared" >&2
fi
exit 1
