# Sourced by the tests that drive the application through a window manager. Each test works in a
# temporary folder of its own, $work, which holds the window's settings too (never the user's own); it
# is removed, and the program ($app_pid) and the window manager ($wm_pid) the test started are ended,
# when the test ends. fail MESSAGE ends the test with the message.
work="$(mktemp -d "${TMPDIR:-/tmp}/thorne-$(basename "$0" .sh)-XXXXXX")"
export XDG_CONFIG_HOME="$work/config"
cleanup() {
    kill "${app_pid:-}" "${wm_pid:-}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }

# find_window NAME: prints the id of the window titled NAME once it is there (up to 10 s); fails
# without it.
find_window() {
    local id=""
    for _ in $(seq 1 100); do
        id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# wait_until_active ID: waits (up to 5 s) until the window manager has given the window the keyboard,
# and half a second more for the window to hear of it, as a user waits for a window to be there.
wait_until_active() {
    for _ in $(seq 1 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && break
        sleep 0.1
    done
    sleep 0.5
}
