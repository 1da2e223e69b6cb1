#!/usr/bin/env bash
# Installs a build into a temporary prefix and starts the installed game from another folder,
# as a player would: it must find its data, keep Config.cfg in the user's folder (and nowhere
# else), say once when that folder cannot be written, and start from its desktop entry.
# Under Xvfb when it is there (a real window), else on SDL's dummy video driver.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || fail "cmake --install failed: $(cat "$tmp/install.log")"
for f in bin/vexhollow bin/vexhollow-sim; do
  [ -x "$prefix/$f" ] || fail "$f is not installed"
done
[ -s "$prefix/lib/vexhollow/libvexhollow-game.so" ] || fail "the game's library is not installed"
# The installed program answers without its data or a display.
[ "$(env -u DISPLAY "$prefix/bin/vexhollow" --version)" = "$("$build/vexhollow" --version)" ] ||
  fail "the installed vexhollow --version does not answer as the build's"
for f in share/vexhollow/Data/GraphicsMenu.dxg share/vexhollow/Data/GraphicsMain.dxg \
         share/applications/vexhollow.desktop share/man/man6/vexhollow.6.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/vexhollow.png
  [ -s "$icon" ] || fail "the ${size}px icon is not installed"
  got=$(identify -format '%m %wx%h' "$icon")
  [ "$got" = "PNG ${size}x${size}" ] || fail "the ${size}px icon is $got"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/vexhollow.desktop" || fail "the desktop entry is not valid"
fi
# Nothing of a run folder (Config.cfg, screenshots) is ever installed.
leftover=$(find "$prefix" -name 'Config.cfg*' -o -name 'vexhollow-[0-9]*.png')
[ -z "$leftover" ] || fail "installed files of a run: $leftover"

if command -v Xvfb >/dev/null; then
  exec 3>"$tmp/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  [ -s "$tmp/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$tmp/display")
  unset SDL_VIDEODRIVER
else
  export SDL_VIDEODRIVER=dummy
fi
export SDL_AUDIODRIVER=dummy
# In the sanitizer build: the one leak of a system library SDL 2 cannot free (see the file).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Runs the installed game for a while in folder $1 with the rest as its command (env ... game),
# then ends it as a logout would (SIGTERM). Its stderr goes to $tmp/err.
run_for_a_while() {
  local dir=$1
  shift
  (cd "$dir" && exec "$@") 2>"$tmp/err" &
  local pid=$!
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    [ -n "${wait_for:-}" ] && [ -e "$wait_for" ] && break
    [ -n "${wait_said:-}" ] && grep -q "$wait_said" "$tmp/err" && break
    sleep 0.1
  done
  # Still running a while later: it did not stop on what it just said.
  sleep "${settle:-0.5}"
  kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "the game ended by itself: $(cat "$tmp/err")"; }
  kill -TERM "$pid"
  wait "$pid" || true
}

elsewhere=$tmp/elsewhere
mkdir -p "$elsewhere" "$tmp/home"

# 1. From another folder, with XDG_CONFIG_HOME set: Config.cfg is made in its own folder there.
wait_for=$tmp/config/vexhollow/Config.cfg
run_for_a_while "$elsewhere" env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" "$prefix/bin/vexhollow"
[ -s "$tmp/config/vexhollow/Config.cfg" ] || fail "no Config.cfg in XDG_CONFIG_HOME/vexhollow: $(cat "$tmp/err")"
[ "$(stat -c %a "$tmp/config/vexhollow")" = 700 ] || fail "the user folder is not private"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the working folder: $(ls -A "$elsewhere")"
[ -z "$(find "$prefix" -name 'Config.cfg*')" ] || fail "the game wrote into the install prefix"
if grep -v '^ALSA\|^Vexhollow: screenshot' "$tmp/err" | grep -q .; then fail "unexpected messages: $(cat "$tmp/err")"; fi

# 2. Without XDG_CONFIG_HOME: ~/.config/vexhollow. The desktop entry's command line, found on
#    the PATH as the menu would.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/vexhollow.desktop")
[ "$exec_line" = vexhollow ] || fail "unexpected Exec line: $exec_line"
wait_for=$tmp/home/.config/vexhollow/Config.cfg
run_for_a_while "$elsewhere" env -u XDG_CONFIG_HOME HOME="$tmp/home" PATH="$prefix/bin:$PATH" $exec_line
[ -s "$tmp/home/.config/vexhollow/Config.cfg" ] || fail "no Config.cfg in ~/.config/vexhollow: $(cat "$tmp/err")"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the working folder"

# 3. A user folder that cannot be made: the game runs and says so once.
wait_for=
wait_said="settings will not be saved"
settle=3
run_for_a_while "$elsewhere" env HOME="$tmp/home" XDG_CONFIG_HOME=/dev/null "$prefix/bin/vexhollow"
[ "$(grep -c 'settings will not be saved' "$tmp/err")" = 1 ] || fail "expected one 'settings will not be saved' line: $(cat "$tmp/err")"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the working folder"

# 4. An unpacked copy (the program and its library beside its Data/, no share folder) run in
#    place keeps everything in its own folder.
portable=$tmp/portable
mkdir -p "$portable"
cp -r "$prefix/share/vexhollow/Data" "$portable/"
cp "$prefix/bin/vexhollow" "$prefix/lib/vexhollow/libvexhollow-game.so" "$portable/"
wait_said=
settle=0.5
wait_for=$portable/Config.cfg
run_for_a_while "$portable" env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config2" "$portable/vexhollow"
[ -s "$portable/Config.cfg" ] || fail "a copy run in place did not keep Config.cfg in its folder"
[ ! -e "$tmp/config2" ] || fail "a copy run in place made a user folder"
[ "$(stat -c %a "$portable/Config.cfg")" = 600 ] || fail "Config.cfg is not private: $(stat -c %a "$portable/Config.cfg")"

# 5. The installed copy started in a folder that happens to hold an unrelated Data/ (here with
#    archives that are not archives): it reads its share folder only and writes nothing there.
stray=$tmp/stray
mkdir -p "$stray/Data"
echo "not an archive" >"$stray/Data/GraphicsMain.dxg"
echo "not an archive" >"$stray/Data/GraphicsMenu.dxg"
wait_for=$tmp/config3/vexhollow/Config.cfg
run_for_a_while "$stray" env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config3" "$prefix/bin/vexhollow"
[ -s "$tmp/config3/vexhollow/Config.cfg" ] || fail "with a stray Data/, no Config.cfg in the user folder: $(cat "$tmp/err")"
[ "$(ls -A "$stray")" = Data ] || fail "the game wrote into a folder with a stray Data/: $(ls -A "$stray")"
if grep -q 'GraphicsMain\|archive' "$tmp/err"; then fail "the stray Data/ was read: $(cat "$tmp/err")"; fi

echo "install test: passed"
