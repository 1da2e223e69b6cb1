#include "platform/turn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vh::turn {

Steps StepsOf(int w, int h, double angle, SDL_FPoint pivot) {
  const double radians = angle * (std::numbers::pi / 180.0);
  const double sine = std::sin(radians), cosine = std::cos(radians);
  // The box holds the turned centres of the corner pixels.
  double xs[4], ys[4];
  const double corners[4][2] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i][0] - pivot.x, y = corners[i][1] - pivot.y;
    xs[i] = cosine * x - sine * y;
    ys[i] = sine * x + cosine * y;
    xs[i] += pivot.x;
    ys[i] += pivot.y;
  }
  const int minX = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
  const int maxX = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
  const int minY = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
  const int maxY = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
  Steps s;
  s.box = SDL_Rect{minX, minY, maxX - minX, maxY - minY};
  // Stepping through the pattern turns the other way.
  s.sin16 = static_cast<int>(-sine * 65536.0);
  s.cos16 = static_cast<int>(cosine * 65536.0);
  return s;
}

bool Turnable(int w, int h, double angle) {
  const double quarters = angle / 90;
  // Sizes up to 4096 keep the 16.16 arithmetic inside 32 bits.
  return w > 0 && h > 0 && w <= 4096 && h <= 4096 && std::abs(quarters) < 1e6 &&
         quarters != static_cast<int>(quarters);
}

// (32-bit arithmetic: a box holds a few thousand steps of under 2^16 at most.)
void StepsInside(int start, int step, int size, int& first, int& last) {
  const int lo = -start, hi = (size << 16) - 1 - start;  // k * step must lie in [lo, hi]
  auto floorDiv = [](int n, int d) { return n / d - ((n % d != 0) && ((n < 0) != (d < 0))); };
  auto ceilDiv = [&](int n, int d) { return -floorDiv(-n, d); };
  if (step > 0) {
    first = std::max(first, ceilDiv(lo, step));
    last = std::min(last, floorDiv(hi, step) + 1);
  } else if (step < 0) {
    first = std::max(first, ceilDiv(hi, step));
    last = std::min(last, floorDiv(lo, step) + 1);
  } else if (lo > 0 || hi < 0) {
    last = first;
  }
  last = std::max(first, last);
}

void RowStart(const Steps& s, int y, SDL_FPoint pivot, int& sx, int& sy) {
  constexpr int kHalf = 1 << 15;
  const int cx = static_cast<int>(pivot.x * 65536.0), cy = static_cast<int>(pivot.y * 65536.0);
  const double fromX = static_cast<double>(s.box.x) + 0 + 0.5 - pivot.x;
  const double fromY = static_cast<double>(s.box.y) + y + 0.5 - pivot.y;
  sx = static_cast<int>((s.cos16 * fromX - s.sin16 * fromY) + cx - kHalf);
  sy = static_cast<int>((s.sin16 * fromX + s.cos16 * fromY) + cy - kHalf);
}

}  // namespace vh::turn
