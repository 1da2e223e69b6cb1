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
  int cx16 = 0, cy16 = 0;  // the pivot
};
Steps StepsOf(int w, int h, double angle, SDL_FPoint pivot);

// True for a turn SDL makes this way (quarter turns it makes another way) of a pattern this
// code can turn.
bool Turnable(int w, int h, double angle);

namespace detail {

// The least k with k * p >= v, and the greatest k with k * p <= v, for p > 0 and inverse
// 1 / p: a multiplication in floating point, truncated, made exact by the checks after it
// (which move it by a step or two at most). An integer division would cost several times as
// much, and a turn needs four per row.
inline int LeastAtLeast(int v, int p, double inverse) {
  int k = static_cast<int>(v * inverse);
  while (int64_t(k - 1) * p >= v) --k;
  while (int64_t(k) * p < v) ++k;
  return k;
}
inline int GreatestAtMost(int v, int p, double inverse) {
  int k = static_cast<int>(v * inverse);
  while (int64_t(k + 1) * p <= v) ++k;
  while (int64_t(k) * p > v) --k;
  return k;
}

}  // namespace detail

// Narrows [first, last) to the steps k at which the 16.16 coordinate start + k * step has a
// whole part in [0, size); inverse is 1 / |step|. (A box holds a few thousand steps of under
// 2^16 at most: 32 bits hold every coordinate.)
inline void StepsInside(int start, int step, double inverse, int size, int& first, int& last) {
  const int lo = -start, hi = (size << 16) - 1 - start;  // k * step must lie in [lo, hi]
  if (step > 0) {
    const int from = detail::LeastAtLeast(lo, step, inverse);
    const int to = detail::GreatestAtMost(hi, step, inverse) + 1;
    first = first > from ? first : from;
    last = last < to ? last : to;
  } else if (step < 0) {
    const int from = detail::LeastAtLeast(-hi, -step, inverse);
    const int to = detail::GreatestAtMost(-lo, -step, inverse) + 1;
    first = first > from ? first : from;
    last = last < to ? last : to;
  } else if (lo > 0 || hi < 0) {
    last = first;
  }
  if (last < first) last = first;
}

// The start of row y of the box in the pattern, in 16.16 coordinates, as SDL computes it.
inline void RowStart(const Steps& s, int y, SDL_FPoint pivot, int& sx, int& sy) {
  constexpr int kHalf = 1 << 15;
  const double fromX = static_cast<double>(s.box.x) + 0 + 0.5 - pivot.x;
  const double fromY = static_cast<double>(s.box.y) + y + 0.5 - pivot.y;
  sx = static_cast<int>((s.cos16 * fromX - s.sin16 * fromY) + s.cx16 - kHalf);
  sy = static_cast<int>((s.sin16 * fromX + s.cos16 * fromY) + s.cy16 - kHalf);
}

// Turns the w x h pattern (packed rows of 32-bit pixels) by angle about pivot onto the
// surface (pitch in bytes), its unturned rectangle at (x, y), within clip: calls lay(s, d) for
// each surface pixel d that a pattern pixel s of non-zero alpha lands on.
template <typename Lay>
void Turn(const uint32_t* pattern, int w, int h, double angle, SDL_FPoint pivot, int x, int y, void* surface,
          int pitch, const SDL_Rect& clip, Lay lay) {
  const Steps s = StepsOf(w, h, angle, pivot);
  const double inverseX = s.cos16 != 0 ? 1.0 / (s.cos16 > 0 ? s.cos16 : -s.cos16) : 0;
  const double inverseY = s.sin16 != 0 ? 1.0 / (s.sin16 > 0 ? s.sin16 : -s.sin16) : 0;
  const int left = x + s.box.x, top = y + s.box.y;
  const int x0 = clip.x - left > 0 ? clip.x - left : 0;
  const int x1 = clip.x + clip.w - left < s.box.w ? clip.x + clip.w - left : s.box.w;
  const int y0 = clip.y - top > 0 ? clip.y - top : 0;
  const int y1 = clip.y + clip.h - top < s.box.h ? clip.y + clip.h - top : s.box.h;
  for (int row = y0; row < y1; ++row) {
    int startX = 0, startY = 0;
    RowStart(s, row, pivot, startX, startY);
    // The steps of this row that land inside the pattern: both coordinates move in a straight
    // line, so they form one run, found without testing every pixel of the box.
    int first = x0, last = x1;
    StepsInside(startX, s.cos16, inverseX, w, first, last);
    StepsInside(startY, s.sin16, inverseY, h, first, last);
    if (first >= last) continue;
    // Plain locals from here on: the pixel stores cannot touch them.
    int sx = startX + s.cos16 * first, sy = startY + s.sin16 * first;
    const int dx = s.cos16, dy = s.sin16, n = last - first;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface) +
                                            static_cast<ptrdiff_t>(top + row) * pitch) +
                left + first;
    for (int i = 0; i < n; ++i, sx += dx, sy += dy) {
      const uint32_t p = pattern[(sy >> 16) * w + (sx >> 16)];
      // Most pixels are clear or opaque; only the rest need the surface's.
      if ((p >> 24) != 0) lay(p, out[i]);
    }
  }
}

}  // namespace vh::turn
