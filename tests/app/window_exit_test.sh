#!/usr/bin/env bash
# The windowed game in a real X server of its own (Xvfb, with openbox for the title bar's close):
#  1. after a normal end (the window's close, then Yes if an exit prompt opens) it exits with
#     status 0 and, in the sanitizer build, with no leak report;
#  2. SIGINT ends it promptly through the same clean-up (status 130);
#  3. with no pictures it shows its error box, and SIGTERM closes the box and ends the game at
#     once (status 143), leaving no window behind.
# Usage: window_exit_test.sh GAME DATA_DIR LSAN_SUPPRESSIONS
# Exits 77 (skipped) when Xvfb, xdotool or xwininfo is not installed.
set -u
game=$1
data=$2
suppressions=$3

source "$(dirname "$0")/../support/x_display.sh"
begin_x_test Xvfb xdotool xwininfo

# A display number nobody uses, chosen by the server itself.
start_x_display

export SDL_AUDIODRIVER=dummy
if [ -s "$suppressions" ]; then
  export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"

# Waits up to $2 tenths of a second for process $1 to end; its status in $status.
wait_for_end() {
  local pid=$1 tenths=$2
  for _ in $(seq "$tenths"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
  fi
  wait "$pid"
  status=$?
  return 0
}

# The game's own window.
game_window() { xdotool search --all --pid "$1" --name '^Vexhollow' 2>/dev/null | head -n1; }
# How many windows named Vexhollow there are (the game's and its error box, which has no pid or
# class for xdotool to find it by).
vexhollow_windows() { xwininfo -root -tree | grep -c '^ *0x[0-9a-f]* "Vexhollow' ; }

# --- 1. A normal end --------------------------------------------------------------------------
mkdir -p "$work/run"
cp -r "$data" "$work/run/Data"
(cd "$work/run" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 150); do
  window=$(game_window "$game_pid")
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the game's window did not appear"
# The splash gives way to the main menu after four seconds.
sleep 6
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"
sleep 0.5
# The title bar's close (openbox closes on Alt+F4 the way the close button does).
xdotool key --clearmodifiers alt+F4
# If the close opened the exit prompt, Yes is at (313, 368) of the 800 x 600 surface; nothing
# of the main menu answers there, so clicking until the game has ended is safe on a slow machine.
for _ in $(seq 20); do
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || break
  xdotool mousemove --window "$window" 313 368 sleep 0.2 click 1 2>/dev/null
done
wait_for_end "$game_pid" 300 || fail "the game did not end after its close and Yes"
[ "$status" -eq 0 ] || fail "a normal end exited with status $status"
grep -q "LeakSanitizer\|AddressSanitizer\|runtime error" "$work/game.log" && fail "the sanitizers reported"
echo "a normal end: exit 0"

# --- 2. SIGINT in the middle of the game ------------------------------------------------------
(cd "$work/run" && exec "$game") >"$work/interrupted.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 150); do
  window=$(game_window "$game_pid")
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the game's window did not appear"
sleep 1
kill -INT "$game_pid"
wait_for_end "$game_pid" 30 || fail "the game still ran 3 s after SIGINT"
[ "$status" -eq 130 ] || fail "SIGINT gave status $status"
grep -q "LeakSanitizer\|AddressSanitizer\|runtime error" "$work/interrupted.log" && fail "the sanitizers reported"
echo "SIGINT: exit 130"

# --- 3. SIGTERM while the error box is up -------------------------------------------------------
mkdir -p "$work/empty/Data"
(cd "$work/empty" && exec "$game") >"$work/box.log" 2>&1 &
box_pid=$!
box=""
for _ in $(seq 150); do
  # The box is a second window of that name, of a child the game forks for it.
  [ "$(vexhollow_windows)" -ge 2 ] && box=up && break
  sleep 0.1
done
[ -n "$box" ] || fail "the error box did not appear"
kill -TERM "$box_pid"
wait_for_end "$box_pid" 50 || fail "the game still ran 5 s after SIGTERM with its error box up"
[ "$status" -eq 143 ] || fail "SIGTERM under the error box gave status $status"
sleep 0.5
[ "$(vexhollow_windows)" -eq 0 ] || fail "a window of the game is left on the screen"
grep -q "LeakSanitizer\|AddressSanitizer\|runtime error" "$work/box.log" && fail "the sanitizers reported"
echo "SIGTERM under the error box: exit 143"
exit 0
