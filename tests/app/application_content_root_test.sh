#!/usr/bin/env bash
# Starts the built application with a content folder that does not exist, as a mistyped shortcut or
# desktop entry names it, and checks that the window opens all the same and a box titled "warning"
# says so.
#   application_content_root_test.sh APPLICATION
set -u

missing="$(mktemp -u "${TMPDIR:-/tmp}/thorne-no-such-content-XXXXXX")"
# The window reads the user's settings: these are a temporary folder's, never the user's own.
export XDG_CONFIG_HOME="$(mktemp -d "${TMPDIR:-/tmp}/thorne-window-settings-XXXXXX")"
"$1" --content-root "$missing" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT

for _ in $(seq 1 100); do
    tree=$(xwininfo -root -tree 2>/dev/null)
    if echo "$tree" | grep -q '"ThornePresetConverter"' && echo "$tree" | grep -q '"warning"'; then
        echo "found the window and its warning"
        exit 0
    fi
    if ! kill -0 $pid 2>/dev/null; then
        echo "the application exited before opening its window" >&2
        exit 1
    fi
    sleep 0.1
done

echo "no window with a warning box appeared:" >&2
echo "$tree" | grep '"' | head -n 20 >&2
exit 1
