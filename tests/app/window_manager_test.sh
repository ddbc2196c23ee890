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

# find_window NAME: prints the id of the window titled NAME once it is shown (up to 10 s); fails
# without it. Only a window on the screen counts: JUCE makes the main window's first peer before it
# takes the system's title bar, and that one, never shown, is gone a moment later.
find_window() {
    local id=""
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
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

# A content folder of the test's own, for --content-root: Thorne 1's clicks and presets folders are
# below it (made by the test that needs them).
content="$work/Halvorn"
clicks="$content/Thorne - Pellowin/Clicks"
library="$content/Thorne - Pellowin/Presets"

# preset SAMPLE FILE: writes a Thorne 1 preset (the magic, 16 bytes, no values, 16 bytes, the sample
# name's length and the name) that names the click sample.
preset() {
    { printf 'PHXF'; head -c 16 /dev/zero; printf '\0\0\0\0'; head -c 16 /dev/zero
      printf "\\x$(printf %02x ${#1})\\0\\0\\0%s" "$1"; } > "$2"
}

# copy_focused: Ctrl+A Ctrl+C in the control that has the keyboard, the copy in $work/copied once it has
# come (up to 10 s). The clipboard is given a text of the test's own first, so that the copy is known to
# have come once the text there is another; a loaded machine may take a while to hand it over.
copy_focused() {
    printf 'nothing copied' | xclip -selection clipboard > /dev/null 2>&1
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 1 100); do
        xclip -o -selection clipboard > "$work/copied" 2> /dev/null &&
            [ "$(cat "$work/copied")" != "nothing copied" ] && return 0
        sleep 0.1
    done
    return 1
}
