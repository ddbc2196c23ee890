#!/usr/bin/env bash
# Starts the built application on an X display of its own, once for each text scale a desktop sets
# (the resource Xft.dpi, GDK_SCALE, GDK_DPI_SCALE), and checks that its window opens at 600 x 400
# times that scale; the display's own resources are never touched.
#   application_text_scale_test.sh APPLICATION
set -u
application=$1

if [ -z "${THORNE_SCALE_TEST_DISPLAY:-}" ]; then
    # A screen large enough for the window at twice its size, which keeps its resources when the
    # last program leaves it (as a desktop's does), rather than starting afresh.
    exec env THORNE_SCALE_TEST_DISPLAY=1 xvfb-run -a -s "-noreset -screen 0 1920x1200x24" "$0" "$@"
fi

# The window reads the user's settings: these are a temporary folder's, never the user's own.
export XDG_CONFIG_HOME="$(mktemp -d "${TMPDIR:-/tmp}/thorne-scale-settings-XXXXXX")"
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
failed=0

# Opens the window with the resources and the environment given and waits until it has the size.
expect_size() {
    local resources=$1 size=$2
    shift 2
    printf '%s\n' "$resources" | xrdb -nocpp -load -
    env "$@" "$application" &
    local pid=$! geometry=""

    for _ in $(seq 1 100); do
        for window in $(xdotool search --onlyvisible --name '^ThornePresetConverter$' 2>/dev/null); do
            geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
            [ "$geometry" = "$size" ] && break 2
        done
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done

    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    if [ "$geometry" = "$size" ]; then
        echo "ok: ${resources:-no resources} $* -> $size"
    else
        echo "FAILED: ${resources:-no resources} $* -> ${geometry:-no window}, not $size" >&2
        failed=1
    fi
}

expect_size "" 600x400
expect_size "Xft.dpi: 192" 1200x800
expect_size "Xft.dpi: 144" 900x600
expect_size "" 1200x800 GDK_SCALE=2
expect_size "" 900x600 GDK_DPI_SCALE=1.5
exit $failed
