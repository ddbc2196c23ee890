#!/usr/bin/env bash
# Starts the built application on the current X display and checks that it opens a window titled
# "ThornePresetConverter" of 600 x 400, then closes it. The window may show up in the tree before it
# has its size, so the check polls until that size appears.
#   application_window_test.sh [EMULATOR] APPLICATION     (the emulator runs a cross-built one: Wine)
set -u

# The window reads the user's settings: these are a temporary folder's, never the user's own.
export XDG_CONFIG_HOME="$(mktemp -d "${TMPDIR:-/tmp}/thorne-window-settings-XXXXXX")"
"$@" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT

seen=""
for _ in $(seq 1 100); do
    lines=$(xwininfo -root -tree 2>/dev/null | grep '"ThornePresetConverter"')
    if echo "$lines" | grep -q ' 600x400+'; then
        echo "found: $(echo "$lines" | grep ' 600x400+' | head -n 1)"
        exit 0
    fi
    [ -n "$lines" ] && seen="$lines"
    if ! kill -0 $pid 2>/dev/null; then
        echo "the application exited before opening its window" >&2
        exit 1
    fi
    sleep 0.1
done

if [ -n "$seen" ]; then
    echo "a window titled ThornePresetConverter appeared, but not at 600 x 400:" >&2
    echo "$seen" >&2
else
    echo "no window titled ThornePresetConverter appeared" >&2
fi
exit 1
