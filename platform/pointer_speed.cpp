/*
 * Turns the 1..20 speed scale into pixels per mouse count, and moves a pointer by scaled counts
 * while keeping the fractions of a pixel between moves.
 */
#include "platform/pointer_speed.h"

#include <algorithm>
#include <cmath>

namespace vh {

namespace {
constexpr int kSurfaceW = 800, kSurfaceH = 600;
}  // namespace

double PointerSpeedFactor(int speed) {
  speed = std::clamp(speed, 1, 20);
  if (speed <= 2) return speed == 1 ? 1.0 / 32 : 1.0 / 16;
  // Speed 6 gives (6 - 2) / 8 = 0.5; speed 14 below gives 1 + 4 / 4 = 2.
  if (speed <= 10) return (speed - 2) / 8.0;
  return 1.0 + (speed - 10) / 4.0;
}

void TScaledPointer::Move(int dx, int dy, double scale) {
  x_ = std::clamp(x_ + dx * scale, 0.0, kSurfaceW - 1.0);
  y_ = std::clamp(y_ + dy * scale, 0.0, kSurfaceH - 1.0);
}

int TScaledPointer::X() const { return static_cast<int>(std::floor(x_)); }
int TScaledPointer::Y() const { return static_cast<int>(std::floor(y_)); }

}  // namespace vh
