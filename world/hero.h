// The hero: stands at the screen centre, walks by scrolling the world, faces the sight.
#pragma once

#include "world/sprite.h"

namespace vh {

class TWorld;

// Damage per tick of contact taken by the hero from a sprite of the given class, 0 when it
// does not hurt him.
double ContactDamage(const TSprite& other);

class THeroSprite : public TImageSprite {
 public:
  explicit THeroSprite(TWorld& world);
  void OnMove(int moveCount) override;
  void OnDraw() override;
  void OnCollide(TSprite* other, bool& done) override;
  const char* ClassName() const override { return "THeroSprite"; }

 private:
  TWorld& World;
  void Walk();
  void Aim();
};

// Bearing of the point (x, y) seen from (cx, cy) in the game's bearing unit (0 up, 90 right,
// -90 left); `keep` is returned when x equals cx exactly.
double AimBearingTo(double cx, double cy, double x, double y, double keep);
// A bearing in 256ths of a turn: round(b * 256 / 360).
int AimAngleOf(double bearing);

}  // namespace vh
