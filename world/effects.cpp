#include "world/effects.h"

#include <algorithm>

#include "platform/pictures.h"
#include "world/hero.h"
#include "world/life.h"
#include "world/world.h"

namespace vh {

namespace {

bool OffScreen(const TSprite& s) { return s.PosX > 800 || s.PosX < 0 || s.PosY > 600 || s.PosY < 0; }

constexpr int kBloodFadeStep = 7;  // per move, whatever the move count
constexpr double kFireBurn = 0.5;  // health per frame of contact with a burning fire

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBoomSprite

TBoomSprite::TBoomSprite(TWorld& world, double x, double y) : TImageSprite(&world.Engine), World(world) {
  TakePicture(world.FindPicture("boom"));
  PosX = x + 10;
  PosY = y;
  SetLayer(2);
  Animate(Picture->PatternCount(), false, 0.1875);
}

void TBoomSprite::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // Screen space: only the hero's walk (by its step length, whatever its direction) moves it.
  if (World.WorldLive) PosX -= World.HeroSpeed;
  if (PosX < -50) Kill();
}

// ---------------------------------------------------------------------------------------------
// TBlood

TBlood::TBlood(TWorld& world, int x, int y, int angle)
    : TImageSprite(&world.Engine), BloodAngle(angle), World(world) {
  TakePicture(world.FindPicture("blood2"));
  PosX = x;
  PosY = y;
  SetLayer(1);
}

void TBlood::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  BloodFade += kBloodFadeStep;
  if (World.WorldLive) {
    PosX += World.ScrollDX;
    PosY += World.ScrollDY;
  }
  if (BloodFade >= 255) Kill();
  if (OffScreen(*this)) Kill();
}

void TBlood::OnDraw() {
  if (!Engine || !Engine->Surface()) return;
  const int opacity = 256 - BloodFade;  // 256 at the start: opaque
  if (opacity <= 0) return;
  Picture->DrawPatternRotatedAlpha(*Engine->Surface(), RoundHalfEven(PosX + Width / 2.0),
                                   RoundHalfEven(PosY + Height / 2.0), Width, Height, 0, 0.5, 0.5,
                                   BloodAngle & 255, std::min(opacity, 255));
}

// ---------------------------------------------------------------------------------------------
// TFire

TFire::TFire(TWorld& world, int x, int y) : TImageSprite(&world.Engine), World(world) {
  TakePicture(world.FindPicture("fireStart"));
  PosX = x;
  PosY = y;
  SetLayer(0);
  Animate(Picture->PatternCount(), true, 0.1);
}

void TFire::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // Only a burning fire acts, and only on the hero (see OnCollide): the pass is limited to it.
  if (Burning) Collide(TCollisionKind::Hero);
  if (!Burning && RoundHalfEven(FramePos) == FrameCount - 1) {
    Burning = true;
    TakePicture(World.FindPicture("fireMove"));
    FrameCount = Picture->PatternCount();
    FrameSpeed = 0.5;
    // FramePos stays: the looped animation wraps it into the new count at the next step.
  }
  if (World.WorldLive) {
    PosX += World.ScrollDX;
    PosY += World.ScrollDY;
  }
  if (PosX > 890 || PosX < -90 || PosY > 690 || PosY < -90) Kill();
}

void TFire::OnCollide(TSprite* other, bool&) {
  if (!Burning || dynamic_cast<THeroSprite*>(other) == nullptr) return;
  World.Health -= kFireBurn;
  if (World.Health > 0) {
    World.PlaySound("boom_stena");
    return;
  }
  new TBoomSprite(World, PosX + 10, PosY - 30);
  World.PlaySound("boom");
  ByeByeMyCar(World);
}

}  // namespace vh
