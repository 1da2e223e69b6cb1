/*
 * Keeps a bounded list of short-lived flashes. Shot, Hit and Death each add one, Age advances them
 * all and drops those past their kind's lifetime, and Draw chooses pattern, size and opacity from
 * each flash's age. Hits and deaths are stored as world points and mapped back to the screen when
 * drawn, so they stay on the floor as the world scrolls.
 */
#include "world/feedback.h"

#include <algorithm>
#include <cmath>

#include "content/layout.h"
#include "platform/pictures.h"
#include "world/sprite.h"
#include "world/world.h"

namespace vh {

namespace {

// The gun's muzzle: this far from the aim origin (the hero's centre) along the aim.
constexpr double kMuzzleReach = 19;

}  // namespace

int TFeedback::Lifetime(Kind kind) {
  switch (kind) {
    case Kind::Muzzle: return 2;
    case Kind::Hit: return 3;
    case Kind::Death: return 9;
  }
  return 0;
}

void TFeedback::Add(const Flash& flash) {
  if (flashes_.size() >= kMaxFlashes) flashes_.erase(flashes_.begin());
  flashes_.push_back(flash);
}

void TFeedback::Shot(int aimAngle, uint8_t weaponKind) {
  // The muzzle lies 19 pixels from the screen centre, where the hero stands, along the aim taken
  // back a quarter turn (64).
  const double x = layout::kScreenW / 2.0 + TurnCos(aimAngle - 64) * kMuzzleReach;
  const double y = layout::kScreenH / 2.0 + TurnSin(aimAngle - 64) * kMuzzleReach;
  // The machine gun's three rounds and the rocket leave a bigger flash than the pistol.
  const int size = weaponKind == 0 ? 22 : 30;
  Add({Kind::Muzzle, x, y, size, static_cast<uint8_t>(aimAngle)});
}

void TFeedback::Hit(const TWorld& world, double x, double y) {
  // A hit at screen x 500 with HeroWorldX 1000 is stored at 1100. Draw maps it back with 400 + x -
  // HeroWorldX, so once the hero reaches 1010 it shows at 490.
  Add({Kind::Hit, x - 400 + world.HeroWorldX, y - 300 + world.HeroWorldY, 26, 0});
}

void TFeedback::Death(const TWorld& world, double x, double y, int size) {
  Add({Kind::Death, x - 400 + world.HeroWorldX, y - 300 + world.HeroWorldY, std::clamp(size, 32, 120), 0});
}

void TFeedback::Age(int frames) {
  // A negative frame count ages nothing.
  for (Flash& f : flashes_) f.age += std::max(frames, 0);
  std::erase_if(flashes_, [](const Flash& f) { return f.age >= Lifetime(f.kind); });
}

void TFeedback::Draw(const TWorld& world, Display& display) const {
  const TPicture* muzzle = world.Pictures.TryFindPicture(layout::kFlashMuzzle);
  const TPicture* hit = world.Pictures.TryFindPicture(layout::kFlashHit);
  const TPicture* death = world.Pictures.TryFindPicture(layout::kFlashDeath);
  for (const Flash& f : flashes_) {
    const int life = Lifetime(f.kind);
    if (f.kind == Kind::Muzzle) {
      if (!muzzle) continue;
      // The pattern follows the age, capped at the picture's last one. The flash is opaque in its
      // first frame and drawn at 150 after that.
      muzzle->DrawPatternRotatedAlpha(display, RoundHalfEven(f.x), RoundHalfEven(f.y), f.size, f.size,
                                      std::min(f.age, muzzle->PatternCount() - 1), 0.5, 0.5, f.angle,
                                      f.age == 0 ? 255 : 150);
      continue;
    }
    const TPicture* picture = f.kind == Kind::Hit ? hit : death;
    if (!picture) continue;
    const int cx = RoundHalfEven(400 + f.x - world.HeroWorldX);
    const int cy = RoundHalfEven(300 + f.y - world.HeroWorldY);
    // A death grows as it fades; a spark keeps its size.
    const int size = f.kind == Kind::Death ? f.size * (6 + f.age) / 10 : f.size;
    // A death of size 100 at age 8 of 9 is drawn at 140 pixels, with pattern 8 * count / 9 and
    // opacity 255 - 177 = 78.
    const int pattern = f.age * picture->PatternCount() / life;
    const int opacity = 255 - 200 * f.age / life;
    picture->DrawPatternAlpha(display,
                              {cx - size / 2, cy - size / 2, cx - size / 2 + size, cy - size / 2 + size},
                              pattern, opacity);
  }
}

}  // namespace vh
