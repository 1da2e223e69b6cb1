#!/usr/bin/env python3
"""Plays the game in its window as a player would, for the replay window test: looks at the
screen (screenshots of the window through ImageMagick's `import`), keys and clicks through
xdotool.

  replay_window_player.py WINDOW WALK_SECONDS STAND_SECONDS
  replay_window_player.py --pointer-grabbed   (prints "grabbed" or "free": whether a window
                                               holds the pointer, as play's captured sight does)

Play must already be running. The player
  1. reads on the radar which diagonal the portal lies on and walks it, firing now and then,
     until the level changes (the radar's dot, close to its centre, jumps out to the next
     level's portal); past the portal without reaching it, he turns and walks back;
  2. then stands still without firing until a life is lost (the number on the lives plate
     changes).
Exits 0 when both happened, 1 (with the reason) when one did not within its time. Progress
goes to standard output.

The places read are those of world/layout.h: the radar's window and centre, the lives number.
"""
import subprocess
import sys
import time

# The radar's dot (a 5-pixel "radar_pixel") is shown inside this window; its top-left corner
# sits at the centre plus the portal's offset from the hero, scaled so a level starts with it
# 35 across and 31 down (layout::kRadarWindow, kRadarCentreX/Y).
RADAR_WINDOW = (703, 503, 787, 576)
RADAR_CENTRE = (745 + 2.5, 539.5 + 2.5)  # where the dot's middle is when the hero is there
# The lives number (layout::kLivesText, 12 pt, centred on its x): the box its digit takes.
LIVES_BOX = (199, 35, 24, 16)  # x, y, w, h

KEYS = {(1, 1): "d s", (1, -1): "d w", (-1, 1): "a s", (-1, -1): "a w"}


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def screenshot(window):
    """The window's pixels as (width, height, rgb bytes), or None when it cannot be read."""
    shot = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True,
                          check=False)
    data = shot.stdout
    if shot.returncode != 0 or not data.startswith(b"P6"):
        return None
    # P6 header: magic, width, height, maximum value, each followed by white space.
    fields, pos = [], 2
    while len(fields) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(int(data[start:pos]))
    width, height, maxval = fields
    if maxval != 255:
        return None
    pixels = data[pos + 1:]
    if len(pixels) < width * height * 3 or width < 800 or height < 600:
        return None
    return width, height, pixels


def radar_offset(shot):
    """(dx, dy) of the portal on the radar, right and down positive; None when no dot shows."""
    width, _, pixels = shot
    x0, y0, x1, y1 = RADAR_WINDOW
    xs, ys = [], []
    for y in range(y0, y1 + 5):
        row = y * width * 3
        for x in range(x0, x1 + 5):
            r, g, b = pixels[row + 3 * x:row + 3 * x + 3]
            # The dot is bright magenta to white; the glass is pale cyan and blue, the sweep
            # violet (its red stays low).
            if r > 190 and b > 170 and g < r - 70:
                xs.append(x)
                ys.append(y)
    if len(xs) < 3:
        return None
    return (sum(xs) / len(xs) + 0.5 - RADAR_CENTRE[0], sum(ys) / len(ys) + 0.5 - RADAR_CENTRE[1])


def lives_digest(shot):
    width, _, pixels = shot
    x, y, w, h = LIVES_BOX
    return b"".join(pixels[(row * width + x) * 3:(row * width + x + w) * 3]
                    for row in range(y, y + h))


def sign(v):
    return 1 if v > 0 else -1


def walk_to_next_level(window, seconds):
    deadline = time.monotonic() + seconds
    held = None
    closest = None  # the smallest distance of the dot from the centre seen on this level
    fired = 0
    try:
        while time.monotonic() < deadline:
            shot = screenshot(window)
            offset = radar_offset(shot) if shot else None
            if offset is not None:
                distance = (offset[0] ** 2 + offset[1] ** 2) ** 0.5
                if closest is not None and closest < 12 and distance > 25:
                    print(f"level changed: the radar's dot went from {closest:.1f} to "
                          f"{distance:.1f} px off its centre", flush=True)
                    return True
                closest = distance if closest is None else min(closest, distance)
                want = (sign(offset[0]), sign(offset[1]))
                # Walk the diagonal the dot shows; past the portal it shows the way back.
                if distance > 1.5 and want != held:
                    if held:
                        xdotool("keyup", *KEYS[held].split())
                    xdotool("keydown", *KEYS[want].split())
                    print(f"walking {KEYS[want]} (dot at {offset[0]:+.1f}, {offset[1]:+.1f})",
                          flush=True)
                    held = want
            # A shot now and then keeps the way clear.
            fired += 1
            if fired % 2 == 0:
                xdotool("click", "1")
            time.sleep(0.3)
    finally:
        if held:
            xdotool("keyup", *KEYS[held].split())
    print(f"no level change in {seconds} s (the dot came within {closest} px of the centre)",
          flush=True)
    return False


def stand_until_a_life_is_lost(window, seconds):
    deadline = time.monotonic() + seconds
    # The new level's banner first: the lives number settles as the level starts.
    time.sleep(2)
    before = None
    while time.monotonic() < deadline:
        shot = screenshot(window)
        if shot:
            digest = lives_digest(shot)
            if before is None:
                before = digest
            elif digest != before:
                print("a life was lost: the lives number changed", flush=True)
                return True
        time.sleep(0.5)
    print(f"no life lost in {seconds} s of standing still", flush=True)
    return False


def pointer_grabbed():
    """True when some client holds the pointer: our own grab of it is then refused."""
    import ctypes
    import ctypes.util
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                                 ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong,
                                 ctypes.c_ulong]
    x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("cannot open the X display")
    grab_mode_async, current_time, grab_success = 1, 0, 0
    status = x11.XGrabPointer(display, x11.XDefaultRootWindow(display), 0, 0, grab_mode_async,
                              grab_mode_async, 0, 0, current_time)
    if status == grab_success:
        x11.XUngrabPointer(display, current_time)
    x11.XCloseDisplay(display)
    return status != grab_success


def main():
    if sys.argv[1:] == ["--pointer-grabbed"]:
        print("grabbed" if pointer_grabbed() else "free")
        return 0
    window, walk_seconds, stand_seconds = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    if not walk_to_next_level(window, walk_seconds):
        return 1
    if not stand_until_a_life_is_lost(window, stand_seconds):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
