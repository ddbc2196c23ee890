# Sourced by the tests that drive the application through a window manager.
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
