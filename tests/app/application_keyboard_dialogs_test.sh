#!/usr/bin/env bash
# The window driven by keys alone under a window manager (openbox, with xdotool), with neither zenity
# nor kdialog on the PATH, so that the window opens its own folder and save dialog: typing goes on
# into a box after Return; the source is chosen with its ... button; a batch is run and its log saved
# under a path typed after Ctrl+S. It waits on window names and files only. Everything it makes, the
# window's settings included, stays in a temporary folder of its own.
#   application_keyboard_dialogs_test.sh APPLICATION
set -u
app="$1"
. "$(dirname "$0")/window_manager_test.sh"
settings="$XDG_CONFIG_HOME/ThornePresetConverter/ThornePresetConverter.settings"

# until SECONDS COMMAND...: runs the command every tenth of a second until it succeeds; fails after.
until_true() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq 1 "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
# Keys go where X's input focus is, which follows the window manager's choice a moment later.
is_active() {
    local id
    id=$(window_named "$1")
    [ -n "$id" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$id" ]
}
remembers() { grep -q "name=\"$1\" val=\"$2\"" "$settings" 2>/dev/null; }
# wait_for_window NAME: until the window is shown and has the keyboard.
wait_for_window() { until_true 10 is_active "$1" || fail "no window $1 with the keyboard"; }
# wait_until_gone NAME: until the dialog's window is gone, and with it the dialog's hold on the keys.
is_gone() { [ -z "$(xdotool search --name "^$1\$" 2>/dev/null)" ]; }
wait_until_gone() { until_true 10 is_gone "$1" || fail "the window $1 stayed"; }

# A content folder with Thorne 1's clicks folder, and two libraries, one with a preset.
mkdir -p "$clicks" "$work/library" "$work/picked/Kicks" "$work/logs"
preset "" "$work/picked/Kicks/Kick.preset"

# The program finds no zenity or kdialog: its PATH holds only "which", with which JUCE looks for them.
mkdir -p "$work/bin"
ln -s "$(command -v which)" "$work/bin/which"

openbox > /dev/null 2>&1 & wm_pid=$!
until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

PATH="$work/bin" "$app" --content-root "$content" 2> "$work/stderr" & app_pid=$!
wait_for_window ThornePresetConverter

# Typed at once into the first box; after Return, typing goes on into it.
xdotool type --delay 20 "$work/lib"
xdotool key Return
xdotool type --delay 20 "rary"
xdotool key Return
until_true 10 remembers sourceFolder "$work/library" ||
    fail "typing after Return did not go on into the box: $(grep -o 'name="sourceFolder" val="[^"]*"' "$settings")"
echo "typed after Return: the source is $work/library"

# Tab to the source's ..., Return; in the dialog a path typed from the folder shown, and Return.
xdotool key Tab Return
wait_for_window "Choose the thorne 1 presets folder"
xdotool type --delay 20 "../picked"
xdotool key Return
until_true 10 remembers sourceFolder "$work/picked" || fail "the folder typed in the dialog was not chosen"
echo "chosen with ... by keys alone: the source is $work/picked"

# On to the destination's box, a new folder typed; on past its ... to Convert.
wait_until_gone "Choose the thorne 1 presets folder"
wait_for_window ThornePresetConverter
xdotool key Tab
xdotool type --delay 20 "$work/out"
xdotool key Return
until_true 10 remembers destinationFolder "$work/out" || fail "the destination typed was not taken"
xdotool key Tab Tab Return
until_true 20 test -f "$work/out/Kicks/Kick.preset" || fail "Convert, pressed by keys, wrote nothing"

# Ctrl+S, and a path typed in the save dialog: saved there with .txt, holding the log. The batch's
# lines reach the log a moment after its files are written, and Ctrl+S saves nothing before.
save_dialog_opens() { xdotool key ctrl+s; until_true 2 is_active "Save the log"; }
until_true 2 save_dialog_opens || fail "Ctrl+S opened no save dialog"
xdotool type --delay 20 "$work/logs/mine"
xdotool key Return
# The log is written whole under its name, as far as the batch had come.
until_true 10 test -f "$work/logs/mine.txt" || fail "the log was not saved under the path typed"
grep -q '^> converting Kicks/Kick.preset$' "$work/logs/mine.txt" || fail "the saved log: $(cat "$work/logs/mine.txt")"
echo "saved with Ctrl+S under a typed path: $work/logs/mine.txt"
echo "keyboard dialogs test passed"
