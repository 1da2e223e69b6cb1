/*
 * Works out the box and the 16.16 fixed-point steps SDL uses to turn a pattern about a pivot, and
 * decides which turns go this way. Turn and its helpers in the header take these steps to walk the
 * turned pattern row by row.
 */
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
  // The centres of the corner pixels, half a pixel in from the edges: for w = 4 they lie at x =
  // 0.5 and 3.5.
  const double corners[4][2] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i][0] - pivot.x, y = corners[i][1] - pivot.y;
    xs[i] = cosine * x - sine * y;
    ys[i] = sine * x + cosine * y;
    xs[i] += pivot.x;
    ys[i] += pivot.y;
  }
  // Flooring the least and ceiling the greatest makes the box hold every turned centre: a least x
  // of -1.2 gives -2.
  const int minX = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
  const int maxX = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
  const int minY = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
  const int maxY = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
  Steps s;
  s.box = SDL_Rect{minX, minY, maxX - minX, maxY - minY};
  // Stepping through the pattern turns the other way.
  s.sin16 = static_cast<int>(-sine * 65536.0);
  s.cos16 = static_cast<int>(cosine * 65536.0);
  s.cx16 = static_cast<int>(pivot.x * 65536.0);
  s.cy16 = static_cast<int>(pivot.y * 65536.0);
  return s;
}

bool Turnable(int w, int h, double angle) {
  const double quarters = angle / 90;
  // Sizes up to 4096 keep the 16.16 arithmetic inside 32 bits.
  return w > 0 && h > 0 && w <= 4096 && h <= 4096 && std::abs(quarters) < 1e6 &&
         quarters != static_cast<int>(quarters);
}

}  // namespace vh::turn
