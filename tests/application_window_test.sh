#!/usr/bin/env bash
# Starts the built application on the current X display and checks that it opens one window titled
# "ThornePresetConverter" of 600 x 400, then closes it.
set -u
app="$1"

"$app" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT

for _ in $(seq 1 100); do
    line=$(xwininfo -root -tree 2>/dev/null | grep '"ThornePresetConverter"' | head -n 1)
    if [ -n "$line" ]; then
        echo "found: $line"
        if echo "$line" | grep -q ' 600x400+'; then
            exit 0
        fi
        echo "the window is not 600 x 400" >&2
        exit 1
    fi
    if ! kill -0 $pid 2>/dev/null; then
        echo "the application exited before opening its window" >&2
        exit 1
    fi
    sleep 0.1
done

echo "no window titled ThornePresetConverter appeared" >&2
exit 1
