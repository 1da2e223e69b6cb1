// The pointer's speed inside the game. The desktop's own pointer speed is never touched (a game
// must not leave the desktop altered, not even after a crash): during play the game takes the
// mouse's relative motion and scales it itself, by the ratio of two speeds on the familiar 1..20
// scale, where 10 moves one pixel per count and 3 one eighth.
#pragma once

namespace vh {

// Pixels per mouse count at a speed of the 1..20 scale (clamped into it): 1/32, 1/16, 1/8, then
// 1/8 more per step up to 1 at 10, then 1/4 more per step up to 3.5 at 20.
double PointerSpeedFactor(int speed);

// The factor from the desktop's speed (taken as 10) to `speed`.
inline double PointerScaleFrom10(int speed) { return PointerSpeedFactor(speed) / PointerSpeedFactor(10); }

// A pointer on the 800 x 600 surface moved by scaled relative motion; the fractions of a pixel
// are kept, so slow motion still arrives.
class TScaledPointer {
 public:
  void Reset(int x, int y) {
    x_ = x;
    y_ = y;
  }
  // Moves by (dx, dy) counts times `scale`, staying on the surface.
  void Move(int dx, int dy, double scale);
  int X() const;
  int Y() const;

 private:
  double x_ = 0, y_ = 0;
};

}  // namespace vh
