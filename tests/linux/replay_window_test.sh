#!/usr/bin/env bash
# Determinism, proved on the real window: the game is played under Xvfb as a player plays it
# (tests/linux/replay_window_player.py looks at the window: it walks the diagonal the radar
# shows to the portal, firing now and then, until the level changes, then stands still until a
# life is lost), recorded with --record, and its recording is then replayed
#  1. headless by the runner, which checks the state hash of every 100th tick and of the end,
#     and must end with the level, score and lives the recording names;
#  2. in the window at 4x (vexhollow --replay), which checks the same hashes, shows its end in
#     the caption and leaves on Escape with status 0 — and, being watched, not played, leaves
#     the pointer to the desktop where play captures it.
# Usage: replay_window_test.sh GAME SIM DATA_DIR
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is not installed.
set -u
game=$1
sim=$2
data=$3

source "$(dirname "$0")/../support/x_display.sh"
begin_x_test Xvfb xdotool import python3
player="$(dirname "$0")/replay_window_player.py"

start_x_display
export SDL_AUDIODRIVER=dummy
# In the sanitizer build: libdbus's one known leak at exit, which SDL leaves (tests/lsan.supp).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

mkdir -p "$work/run"
cp -r "$data" "$work/run/Data"

window_of() {
  local w=""
  for _ in $(seq 150); do
    w=$(xdotool search --all --pid "$1" --name '^Vexhollow' 2>/dev/null | head -n1)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}

# --- The game, played -------------------------------------------------------------------------
(cd "$work/run" && exec "$game" --record "$work/game.vxr") >"$work/game.log" 2>&1 &
game_pid=$!
pids+=($game_pid)
window=$(window_of "$game_pid")
[ -n "$window" ] || fail "the game's window did not appear"
sleep 6  # the splash gives way to the main menu
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"
sleep 0.5
xdotool mousemove --window "$window" 400 300 key Return
sleep 1
# Play holds the pointer (the sight takes the mouse's motion); the replay below must not.
[ "$(python3 "$player" --pointer-grabbed)" = grabbed ] || fail "play did not capture the pointer"
# Walking to the portal takes about 30 s at the game's speed (longer on a busy machine); a
# hero standing still on level 2 loses a life within seconds.
python3 "$player" "$window" 60 30 >"$work/player.log" 2>&1 || fail "the player did not get through"
cat "$work/player.log"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
# Leave play (Escape, then Yes), which ends the recording, then the game by SIGTERM (its
# normal clean-up, status 143); a game still in play then is recorded up to that moment.
xdotool key Escape sleep 0.5 mousemove --window "$window" 313 368 sleep 0.3 click 1
sleep 1
kill -TERM "$game_pid"
wait "$game_pid"
status=$?
[ "$status" -eq 143 ] || fail "the game exited with status $status"
[ -s "$work/game.vxr" ] || fail "no recording was written"
final=$(grep '^# final:' "$work/game.vxr") || fail "the recording has no end"
echo "recorded: $(grep -c "^pass" "$work/game.vxr") passes, $(stat -c %s "$work/game.vxr") bytes; $final"

# --- 1. Headless -------------------------------------------------------------------------------
"$sim" --workdir "$work/run" "$work/game.vxr" >"$work/dump.json" 2>"$work/sim.log" ||
  fail "the runner's replay differs: $(cat "$work/sim.log")"
read -r level score lives < <(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
print(d["Level"], d["Score"], d["Lives"])' "$work/dump.json")
[ "$final" = "# final: level $level score $score lives $lives" ] ||
  fail "the runner ended at level $level score $score lives $lives; the game: $final"
[ "$level" -ge 2 ] || fail "the recorded game never left level 1"
[ ! -e "$work/run/Config.cfg.tmp" ] || fail "a save was left behind"
echo "headless: same state, level $level score $score lives $lives"

# --- 2. In the window, at 4x -------------------------------------------------------------------
before=$(stat -c %Y "$work/run/Config.cfg")
(cd "$work/run" && exec "$game" --replay "$work/game.vxr") >"$work/replay.log" 2>&1 &
replay_pid=$!
pids+=($replay_pid)
window=$(window_of "$replay_pid")
[ -n "$window" ] || fail "the replay's window did not appear"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"
xdotool key f
sleep 1
[ "$(python3 "$player" --pointer-grabbed)" = free ] || fail "the replay captured the pointer"
for _ in $(seq 600); do
  name=$(xdotool getwindowname "$window" 2>/dev/null) || break
  case "$name" in *ended*) break ;; esac
  sleep 0.1
done
case "$name" in *ended*) ;; *) fail "the replay in the window did not end: '$name'" ;; esac
xdotool key Escape
wait "$replay_pid"
status=$?
[ "$status" -eq 0 ] || fail "the window's replay exited with status $status"
[ "$(stat -c %Y "$work/run/Config.cfg")" = "$before" ] || fail "the replay wrote Config.cfg"
echo "in the window: same state"
