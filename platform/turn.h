// Inside the platform layer only: turning a pattern the way SDL's software renderer does, but
// without the surfaces SDL allocates, zeroes, turns into and blends per draw. The same pattern
// pixel lands on each surface pixel as with SDL, so turning straight onto the window and
// making the pattern cache's turned patterns both give what the renderer itself would.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace vh::turn {

// How SDL turns a w x h pattern by angle degrees (clockwise on screen) about pivot: the box,
// relative to the unturned rectangle, that holds the turned pixel centres, and the 16.16
// fixed-point steps through the pattern per pixel of the box. Every operation is SDL's, in its
// order.
struct Steps {
  SDL_Rect box{};
  int cos16 = 0, sin16 = 0;
};
Steps StepsOf(int w, int h, double angle, SDL_FPoint pivot);

// True for a turn SDL makes this way (quarter turns it makes another way) of a pattern this
// code can turn.
bool Turnable(int w, int h, double angle);

// Narrows [first, last) to the steps k at which the 16.16 coordinate start + k * step has a
// whole part in [0, size).
void StepsInside(int start, int step, int size, int& first, int& last);

// The start of row y of the box in the pattern, in 16.16 coordinates.
void RowStart(const Steps& s, int y, SDL_FPoint pivot, int& sx, int& sy);

// Turns the w x h pattern (packed rows of 32-bit pixels) by angle about pivot onto the
// surface (pitch in bytes), its unturned rectangle at (x, y), within clip: calls lay(s, d) for
// each surface pixel d that a pattern pixel s of non-zero alpha lands on.
template <typename Lay>
void Turn(const uint32_t* pattern, int w, int h, double angle, SDL_FPoint pivot, int x, int y,
          void* surface, int pitch, const SDL_Rect& clip, Lay lay) {
  const Steps s = StepsOf(w, h, angle, pivot);
  const int left = x + s.box.x, top = y + s.box.y;
  const int x0 = clip.x - left > 0 ? clip.x - left : 0;
  const int x1 = clip.x + clip.w - left < s.box.w ? clip.x + clip.w - left : s.box.w;
  const int y0 = clip.y - top > 0 ? clip.y - top : 0;
  const int y1 = clip.y + clip.h - top < s.box.h ? clip.y + clip.h - top : s.box.h;
  for (int row = y0; row < y1; ++row) {
    int sx = 0, sy = 0;
    RowStart(s, row, pivot, sx, sy);
    // The steps of this row that land inside the pattern: both coordinates move in a straight
    // line, so they form one run, found without testing every pixel of the box.
    int first = x0, last = x1;
    StepsInside(sx, s.cos16, w, first, last);
    StepsInside(sy, s.sin16, h, first, last);
    if (first >= last) continue;
    sx += s.cos16 * first;
    sy += s.sin16 * first;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface) +
                                            static_cast<ptrdiff_t>(top + row) * pitch) +
                left + first;
    for (int i = 0, n = last - first; i < n; ++i, sx += s.cos16, sy += s.sin16) {
      const uint32_t p = pattern[(sy >> 16) * w + (sx >> 16)];
      // Most pixels are clear or opaque; only the rest need the surface's.
      if ((p >> 24) != 0) lay(p, out[i]);
    }
  }
}

}  // namespace vh::turn
