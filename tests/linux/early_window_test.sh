#!/usr/bin/env bash
# The window the front program shows before the game is loaded, in a real X server of the
# test's own (Xvfb, openbox):
#  1. its first frame (shown as soon as the splash's pictures are decoded), held by a stand-in
#     game that never draws, is pixel for pixel the frame the game itself then draws in it;
#  2. the game adopts it: the window manager's view of it (class, names, protocols, type, size
#     hints) is that of a window SDL makes; Enter skips the splash, a click opens a menu item,
#     Alt+Enter goes to full screen and back to the same place, the close asks before Yes ends
#     the game with status 0;
#  3. without the splash's library the game makes its own window and shows the same splash.
# Usage: early_window_test.sh GAME SPLASH_LIBRARY GAME_LIBRARY STUB_LIBRARY DATA_DIR
# Exits 77 (skipped) when Xvfb, xdotool, xwininfo, xprop or ImageMagick is not installed.
set -u
game=$1
splash=$2
game_library=$3
stub=$4
data=$5

source "$(dirname "$0")/../support/x_display.sh"
begin_x_test Xvfb xdotool xwininfo xprop import compare identify
start_x_display
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/home"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
# In the sanitizer build: libdbus's one known leak at exit, which SDL leaves (tests/lsan.supp).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

mkdir -p "$work/run" "$work/home"
cp -r "$data" "$work/run/Data"

# Starts the program copied into folder $1 with the libraries $2.. beside it; sets pid and win.
start() {
  local folder=$work/$1
  shift
  mkdir -p "$folder"
  cp "$game" "$@" "$folder/"
  (cd "$work/run" && exec "$folder/vexhollow") >"$work/$(basename "$folder").log" 2>&1 &
  pid=$!
  pids+=($pid)
  win=""
  for _ in $(seq 300); do
    win=$(xdotool search --all --pid "$pid" --name '^Vexhollow$' 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    sleep 0.05
  done
  [ -n "$win" ] || fail "no window from $folder"
}
shot() { import -window "$win" "$work/$1.png" 2>/dev/null || fail "no screenshot $1"; }
pixels_apart() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1; }
# What the window manager reads of a window, less what differs from run to run.
wm_view() {
  xprop -id "$win" WM_CLASS WM_NAME _NET_WM_NAME WM_PROTOCOLS _NET_WM_WINDOW_TYPE _NET_WM_BYPASS_COMPOSITOR \
    WM_NORMAL_HINTS WM_HINTS | grep -v 'window id'
}
place() { xwininfo -id "$win" | awk '/Absolute upper-left|Width|Height/ { printf "%s ", $NF }'; }
stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# --- 1. The front's own frame ------------------------------------------------------------------
start stub "$splash" "$stub"
# The window is mapped black and shows the splash once its pictures are decoded.
for _ in $(seq 100); do
  shot early
  [ "$(identify -format '%k' "$work/early.png")" -gt 1 ] && break
  sleep 0.1
done
grep -qx "window $win" "$work/stub.log" || fail "the stand-in was not handed the window $win"
sleep 0.3
shot early
stop

# --- 2. The game in the window it adopts -------------------------------------------------------
start game "$splash" "$game_library"
sleep 1.5  # the game has drawn its splash, shown for 4 s from then
shot drawn
apart=$(pixels_apart early drawn)
[ "$apart" = 0 ] || fail "the front's frame and the game's differ in $apart pixels"
adopted_view=$(wm_view)
adopted_place=$(place)
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus "$win"
# Well before the splash's 4 s are up: Enter on the main menu it gives way to starts a game.
xdotool mousemove --window "$win" 100 100 key Return
# Waits up to 5 s for the window to show a picture at least 100 000 pixels away from shot $1.
changed_from() {
  for _ in $(seq 25); do
    sleep 0.2
    shot "$2"
    apart=$(pixels_apart "$1" "$2")
    awk -v n="$apart" 'BEGIN { exit !(n > 100000) }' && return 0
  done
  return 1
}
# The main menu's backdrop is as dark as the splash's; most of their pixels differ all the same.
changed_from drawn menu || fail "Enter did not leave the splash ($apart pixels changed)"
sleep 0.5
shot menu
# Options, the second item of the strip, opens its screen: a panel over the left of the backdrop.
xdotool mousemove --window "$win" 640 215 sleep 0.5 click 1 sleep 0.3 mousemove --window "$win" 100 300
changed_from menu options || fail "the click did not open the options ($apart pixels changed)"
xdotool key Escape
sleep 0.5
xdotool key alt+Return
sleep 1.5
[ "$(place)" = "0 0 1024 768 " ] || fail "Alt+Enter did not give the full screen: $(place)"
xdotool key alt+Return
sleep 1.5
[ "$(place)" = "$adopted_place" ] || fail "back from full screen at $(place), not $adopted_place"
xdotool key alt+F4
sleep 0.7
kill -0 "$pid" 2>/dev/null || fail "the close ended the game without asking"
xdotool mousemove --window "$win" 313 368 click 1
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Yes did not end the game"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ "$(xwininfo -root -tree | grep -c '"Vexhollow"')" -eq 0 ] || fail "the window outlived the game"
grep -q "LeakSanitizer\|AddressSanitizer\|runtime error" "$work/game.log" && fail "the sanitizers reported"

# --- 3. Without the splash's library, the window of the game's own -----------------------------
start bare "$game_library"
sleep 2.5
shot own
apart=$(pixels_apart early own)
[ "$apart" = 0 ] || fail "the game's own window shows another splash: $apart pixels apart"
[ "$(wm_view)" = "$adopted_view" ] ||
  fail "the adopted window looks otherwise to the window manager:"$'\n'"$adopted_view"$'\n'"--- its own:"$'\n'"$(wm_view)"
[ "$(place)" = "$adopted_place" ] || fail "the game's own window is at $(place), the adopted one at $adopted_place"
stop
echo "early window test passed"
exit 0
