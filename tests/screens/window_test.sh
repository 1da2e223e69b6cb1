#!/bin/sh
# The real game in a real window: an Xvfb display of its own with a window manager (openbox),
# driven by xdotool as a player would, judged from screenshots of the window.
#   window_test.sh GAME RUN_DIR [LSAN_SUPPRESSIONS]
# Exit 77 (skipped) when Xvfb, openbox, xdotool or ImageMagick is missing.
set -u
GAME=$1
RUN=$2
# Under the sanitizer build: SDL's video start-up leaves libdbus's own allocation behind.
if [ -s "${3:-}" ]; then
  export LSAN_OPTIONS="suppressions=$3:print_suppressions=0"
fi
for tool in Xvfb openbox xdotool xwininfo xprop import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vexhollow-window-XXXXXX")
XVFB= WM= PID=
cleanup() {
  for p in $PID $WM $XVFB; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
fail() { echo "FAIL: $*"; cat "$WORK/game.log" 2>/dev/null; exit 1; }

mkdir -p "$WORK/run/Data" "$WORK/run/Music" "$WORK/home"
cp "$RUN"/Data/*.dxg "$RUN"/Data/*.dxw "$WORK/run/Data/"
cp "$RUN"/Music/*.xm "$WORK/run/Music/" 2>/dev/null

# A display number nobody uses: Xvfb picks it and writes it to the pipe.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$WORK/display")"
openbox >"$WORK/openbox.log" 2>&1 &
WM=$!
sleep 1

cd "$WORK/run"
XDG_CONFIG_HOME="$WORK/home" XDG_DATA_HOME="$WORK/home" SDL_AUDIODRIVER=dummy \
  "$GAME" >"$WORK/game.log" 2>&1 &
PID=$!
WIN=
for _ in $(seq 100); do
  WIN=$(xdotool search --name '^Vexhollow$' 2>/dev/null | head -1)
  [ -n "$WIN" ] && break
  sleep 0.1
done
[ -n "$WIN" ] || fail "no window"
sleep 1
# The window shows the game's own icon, not the window manager's stand-in.
xprop -id "$WIN" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no icon of its own"

shot() { import -window "$WIN" "$WORK/$1.png" 2>/dev/null || fail "no screenshot $1"; }
# Mean brightness (0..1) of a rectangle of a screenshot: W H X Y.
mean() { convert "$WORK/$1.png" -crop "$2x$3+$4+$5" +repage -format '%[fx:mean]' info:; }
differ() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d > 0.02) }'; }
geometry() { xdotool getwindowgeometry "$WIN" | awk '/Geometry/ { print $2 }'; }

# The splash, then the main menu by Escape.
xdotool windowactivate --sync "$WIN" 2>/dev/null
xdotool mousemove --window "$WIN" 100 100
xdotool key Escape
sleep 0.5
shot menu
# The Options item lit under the pointer.
xdotool mousemove --window "$WIN" 640 215
sleep 0.5
shot lit
differ "$(mean menu 257 55 514 188)" "$(mean lit 257 55 514 188)" || fail "the Options item does not light up"
[ "$(mean menu 257 55 514 118)" = "$(mean lit 257 55 514 118)" ] || fail "Start Game changed as well"
# A click opens the options screen: the panel covers the left of the backdrop.
xdotool click 1
sleep 0.5
xdotool mousemove --window "$WIN" 100 300
sleep 0.5
shot options
differ "$(mean menu 400 300 40 200)" "$(mean options 400 300 40 200)" || fail "no options screen"

# Maximising switches to full screen; Alt+Enter gives the window back at its size.
before=$(geometry)
xdotool windowsize "$WIN" 800 600
xdotool key Escape
sleep 0.3
# The title bar's maximise button, second from the right of openbox's frame.
ax=$(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ { print $4 }')
ay=$(xwininfo -id "$WIN" | awk '/Absolute upper-left Y/ { print $4 }')
xdotool mousemove $((ax + 800 - 27)) $((ay - 11)) click 1
sleep 1.5
[ "$(geometry)" = "1024x768" ] || fail "maximise did not give the full screen: $(geometry)"
xdotool key alt+Return
sleep 1.5
[ "$(geometry)" = "$before" ] || fail "back from full screen at $(geometry), not $before"
bx=$(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ { print $4 }')
by=$(xwininfo -id "$WIN" | awk '/Absolute upper-left Y/ { print $4 }')
[ "$bx,$by" = "$ax,$ay" ] || fail "back from full screen at $bx,$by, not $ax,$ay"

# The close button asks first; Yes ends the program.
xdotool key alt+F4
sleep 0.5
kill -0 "$PID" 2>/dev/null || fail "the close button ended the game without asking"
shot prompt
differ "$(mean menu 300 200 250 200)" "$(mean prompt 300 200 250 200)" || fail "no exit prompt"
xdotool mousemove --window "$WIN" 300 360 click 1
for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PID" 2>/dev/null && fail "Yes did not end the game"
wait "$PID"
status=$?
PID=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "window test passed"
