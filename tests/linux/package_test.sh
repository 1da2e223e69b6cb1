#!/usr/bin/env bash
# Makes the Debian package of a build (cpack -G DEB) and checks it as a player's system would
# take it: it depends on what the game uses and on nothing else (no sound-codec or picture
# library the game has no use for), it holds the program and the game's private library, and
# unpacked elsewhere the program finds its library, its data and plays.
#   package_test.sh BUILD_DIR [SANITIZED]
# SANITIZED is 1 for a build with AddressSanitizer: its runtime adds libraries (libm) that the
# programs link but need not call, so the check of unused libraries is left to the plain build.
set -euo pipefail
build=$(cd "$1" && pwd)
sanitized=${2:-0}
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "package test: no $tool; skipped"; exit 77; }
done
tmp=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out") >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -20 "$tmp/cpack.log")"
deb=$(ls "$tmp"/out/*.deb)
root=$tmp/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/vexhollow usr/lib/vexhollow/libvexhollow-game.so usr/share/vexhollow/Data/GraphicsMenu.dxg; do
  [ -s "$root/$f" ] || fail "$f is not in the package"
done

# What the package depends on, without versions.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (|].*//' | grep . | sort -u)
for needed in libc6 libsdl2-2.0-0 libfreetype6 fonts-liberation; do
  grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(dpkg-deb -f "$deb" Depends)"
done
for unused in libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libharfbuzz0b libcurl4 libcurl3-gnutls; do
  if grep -qx "$unused" <<<"$depends"; then fail "Depends names $unused, which the game does not link"; fi
done

# Every library package named holds a library one of the package's programs links directly,
# and no program links a library it does not use.
elves=$(find "$root" -type f -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print)
needed_names=$(for f in $elves; do objdump -p "$f" | awk '/NEEDED/ {print $2}'; done | sort -u)
for package in $depends; do
  [ "$package" = fonts-liberation ] && continue
  found=
  for file in $(dpkg -L "$package" 2>/dev/null); do
    grep -qx "$(basename "$file")" <<<"$needed_names" && { found=1; break; }
  done
  [ -n "$found" ] || fail "Depends names $package, which holds no library the programs link"
done
if [ "$sanitized" != 1 ]; then
  for f in $elves; do
    # ldd -u lists "Unused direct dependencies" and then exits 1.
    unused=$(cd "$(dirname "$f")" && ldd -u "$f" 2>&1 | grep '^	' || true)
    [ -z "$unused" ] || fail "$(basename "$f") links libraries it does not use: $unused"
  done
fi

# Unpacked elsewhere: the program answers by itself, and to play finds the library and the data
# beside it and keeps Config.cfg in the user's folder.
[ "$("$root/usr/bin/vexhollow" --version)" = "$("$build/vexhollow" --version)" ] || fail "--version differs from the build's"
mkdir -p "$tmp/elsewhere"
(cd "$tmp/elsewhere" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$tmp/home" \
   XDG_CONFIG_HOME="$tmp/config" "$root/usr/bin/vexhollow") 2>"$tmp/err" &
game_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/config/vexhollow/Config.cfg" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null || fail "the unpacked game ended by itself: $(cat "$tmp/err")"
[ -s "$tmp/config/vexhollow/Config.cfg" ] || fail "the unpacked game made no Config.cfg: $(cat "$tmp/err")"
kill -TERM "$game_pid"
wait "$game_pid" || true
game_pid=
echo "package test: passed"
