#!/usr/bin/env bash
# Starts the built application with a content folder that does not exist, as a mistyped shortcut or
# desktop entry names it, and checks that the window opens all the same and a box titled "warning"
# says so.
#   application_content_root_test.sh APPLICATION
set -u
. "$(dirname "$0")/wait.sh"

missing="$(mktemp -u "${TMPDIR:-/tmp}/thorne-no-such-content-XXXXXX")"
# The window reads the user's settings: these are a temporary folder's, never the user's own.
export XDG_CONFIG_HOME="$(mktemp -d "${TMPDIR:-/tmp}/thorne-window-settings-XXXXXX")"
"$1" --content-root "$missing" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT

shown_or_ended() { window_tree_has ThornePresetConverter warning || has_ended $pid; }

wait_for "$deadline" shown_or_ended
if window_tree_has ThornePresetConverter warning; then
    echo "found the window and its warning"
    exit 0
fi

if has_ended $pid; then
    echo "the application exited before opening its window" >&2
else
    echo "no window with a warning box appeared:" >&2
    xwininfo -root -tree 2>/dev/null | grep '"' | head -n 20 >&2
fi
exit 1
