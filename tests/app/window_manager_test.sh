# Sourced by the tests that drive the application through a window manager. Each test works in a
# temporary folder of its own, $work, which holds the window's settings too (never the user's own); it
# is removed, and the program ($app_pid) and the window manager ($wm_pid) the test started are ended,
# when the test ends. fail MESSAGE ends the test with the message.
. "$(dirname "$0")/wait.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/thorne-$(basename "$0" .sh)-XXXXXX")"
export XDG_CONFIG_HOME="$work/config"
settings="$XDG_CONFIG_HOME/ThornePresetConverter/ThornePresetConverter.settings"
cleanup() {
    kill "${app_pid:-}" "${wm_pid:-}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }

window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
window_manager_runs_or_ended() { window_manager_runs || has_ended "$wm_pid"; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# start_window_manager: starts openbox and waits until it manages the display.
start_window_manager() {
    openbox > /dev/null 2>&1 & wm_pid=$!
    wait_for "$deadline" window_manager_runs_or_ended
    window_manager_runs || fail "openbox did not start (another window manager on the display?)"
}

# start_window [ARGUMENT...]: starts the application ($app) with the arguments, its standard error in
# $work/stderr, and waits until its window is on the screen (its id in $id) and the window manager has
# given it the keyboard.
start_window() {
    "$app" "$@" 2> "$work/stderr" & app_pid=$!
    id=$(find_window ThornePresetConverter) || fail "no window titled ThornePresetConverter appeared"
    wait_for "$deadline" is_active "$id" ||
        fail "the window manager did not give the window the keyboard"
}

# close_window: closes the window as its close button does (Alt+F4 under openbox) and waits for the
# program to end.
close_window() {
    xdotool windowactivate --sync "$id" key alt+F4
    wait_for "$deadline" has_ended "$app_pid" ||
        fail "the program still runs $deadline s after its window was closed"
}

# remembered NAME: the value the settings file keeps under NAME.
remembered() { grep -o "name=\"$1\" val=\"[^\"]*\"" "$settings" 2>/dev/null | sed 's/.*val="//; s/"$//'; }

remembered_is() { [ "$(remembered "$1")" = "$2" ]; }

# wait_until_remembered NAME VALUE: waits until the settings file keeps VALUE under NAME, which the
# window writes as soon as a box changes.
wait_until_remembered() {
    wait_for "$deadline" remembered_is "$1" "$2" ||
        fail "the settings file never kept $2 as $1: $(cat "$settings" 2>/dev/null)"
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

# copy_focused: Ctrl+A Ctrl+C in the control that has the keyboard; the copy in $work/copied once it
# has come. The clipboard is given a text of the test's own first, so that the copy is known to have
# come once the text there is another; one that has not come within a second is asked for again by the
# wait that repeats this, which is harmless where the keyboard is.
copy_focused() {
    printf 'nothing copied' | xclip -selection clipboard > /dev/null 2>&1
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 1 10); do
        xclip -o -selection clipboard > "$work/copied" 2> /dev/null &&
            [ "$(cat "$work/copied")" != "nothing copied" ] && return 0
        sleep 0.1
    done
    return 1
}

# copied_is FILE: whether a copy of the control that has the keyboard holds exactly FILE's bytes.
copied_is() { copy_focused && cmp -s "$work/copied" "$1"; }

# wait_until_copied FILE: copies from the control that has the keyboard until the copy is FILE's bytes.
wait_until_copied() { wait_for "$deadline" copied_is "$1"; }

# walk_until_copied FILE: copies from the control that has the keyboard, and Tab goes on to the next,
# until a copy is FILE's bytes; wherever the keyboard was, it goes around the window to the log.
copied_here_or_next() { copied_is "$1" || { xdotool key Tab; return 1; }; }
walk_until_copied() { wait_for "$deadline" copied_here_or_next "$1"; }

# wait_until_pressable: from the first box, waits until Convert and Check may be pressed, and gives the
# keyboard back to the first box. Tab goes around the window from the first box through its browse
# button, the second box, its browse button, Convert and Check while they are enabled, the log and the
# content folder's button: eight Tabs come back to the first box once they are, and reach the second
# box while they are not, from where two Shift+Tabs go back. The boxes' texts, copied, say where the
# keyboard is ($work/first box, $work/second box); anywhere else, it is lost.
wait_until_pressable() {
    local end=$((SECONDS + deadline))
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool key Tab Tab Tab Tab Tab Tab Tab Tab
        wait_for 5 copy_focused || return 1
        cmp -s "$work/copied" "$work/first box" && return 0
        cmp -s "$work/copied" "$work/second box" || return 1
        xdotool key shift+Tab shift+Tab
    done
    return 1
}

# press_from_first_box EFFECT KEY...: starts the window (with the arguments in the array app_arguments)
# whose boxes hold $first_box and $second_box, waits until the first box has the keyboard and Convert
# and Check may be pressed, presses the keys and waits for EFFECT, a command that tells what the press
# did. Where the keyboard is lost, or the keys had no effect, the program is ended, undo_attempt (the
# test's own, if it has one) clears up what a late effect left, and the window is started again; never
# a second press in one window, which would stop the first batch or start another. Fails after three
# windows without the effect.
press_from_first_box() {
    local effect=$1 attempt
    shift
    printf '%s' "$first_box" > "$work/first box"
    printf '%s' "$second_box" > "$work/second box"
    for attempt in 1 2 3; do
        start_window "${app_arguments[@]}"
        wait_until_copied "$work/first box" || fail "the first box never had the keyboard: $(cat "$work/copied")"
        if wait_until_pressable; then
            xdotool key "$@"
            wait_for 20 "$effect" && return 0
        fi
        echo "the keys reached no button in attempt $attempt; starting the window again" >&2
        kill -KILL "$app_pid"
        wait "$app_pid" 2>/dev/null
        if declare -F undo_attempt > /dev/null; then undo_attempt; fi
    done
    return 1
}
