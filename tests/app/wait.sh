# Sourced by the window tests: they wait on what the window does (a window shown, a file written, a
# setting kept, a copy on the clipboard), never for a fixed time. Each wait looks ten times a second and
# gives up at a deadline that only a failure reaches, however slow the machine.
deadline=60

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds (its output is the wait's); fails once
# SECONDS have passed without.
wait_for() {
    local seconds=$1 end
    shift
    end=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# window_named NAME: prints the id of a window on the screen titled NAME, if there is one. Only a window
# on the screen counts: JUCE makes the main window's first peer before it takes the system's title bar,
# and that one, never shown, is gone a moment later.
window_named() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

# find_window NAME: prints the id of the window titled NAME once it is shown; fails without it.
find_window() { wait_for "$deadline" window_named "$1"; }

# has_ended PID: whether the process has ended.
has_ended() { ! kill -0 "$1" 2>/dev/null; }

# window_tree_has NAME...: whether the display shows a window with each of the names (no window manager
# needed).
window_tree_has() {
    local tree name
    tree=$(xwininfo -root -tree 2>/dev/null)
    for name in "$@"; do
        grep -qF "\"$name\"" <<< "$tree" || return 1
    done
}
