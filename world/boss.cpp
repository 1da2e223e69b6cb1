/*
 * Runs the boss fight. Level rules decide which levels have a boss and how fast and tough it is,
 * and TBoss moves through a state machine on each move. TBossHelthLine draws the shared BossHealth
 * as a scaled bar. Bullets lower BossHealth; once it reaches 0, the boss ends the fight, moves the
 * game to the next level and dies, and the bar kills itself on the same value.
 */
#include "world/boss.h"

#include <algorithm>

#include "content/layout.h"
#include "platform/pictures.h"
#include "world/effects.h"
#include "world/hero.h"
#include "world/levels.h"
#include "world/life.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {

namespace {

constexpr double kEntryX = 800, kEntryY = 240;
constexpr double kPatrolTop = 65, kPatrolBottom = 450;
constexpr double kPatrolX = 600;  // the boss patrols here and returns here after a charge
constexpr double kChargeEndX = 80;
constexpr double kHomingDivisor = 90;
constexpr double kHeroHit = 25;

}  // namespace

bool IsBossLevel(int32_t level) { return level > 0 && level % kBossLevelEvery == 0; }

void PrepareBossLevel(TWorld& world) {
  if (IsBossLevel(world.Level())) world.StartBossFight(kBossStartHealth);
}

// Level 5 gives (2 + 2) * 1.5 = 6, and level 10 gives 9.
int BossSpeedFor(int32_t level) { return RoundHalfEven((level / 2.5 + 2) * 1.5); }

int BossDamageFor(int32_t level) {
  // On level 5, round(5 / 3) = 2, so t = 8 and a bullet takes 11. From level 30 on, t is at most 0
  // and the damage stays at its floor of 3.
  const int t = 10 - RoundHalfEven(level / 3.0);
  return t >= 0 ? 3 + t : 3;
}

TBoss::TBoss(TWorld& world)
    : TImageSprite(&world.Engine), BossSpeed(BossSpeedFor(world.Level())), World(world) {
  TakePicture(world.FindPicture("boss"));
  PosX = kEntryX;
  PosY = kEntryY;
  SetLayer(2);
  Animate(Picture->PatternCount(), true, 0.1);
  new TBossHelthLine(world);
}

void TBoss::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  Collide();
  if (World.BossHealth <= 0) {
    World.EndBossFight();
    NextLevelInFrame(World);
    Kill();
  }
  if (!World.WorldLive) return;

  World.Reseed();
  // One draw per move against a limit that shrinks with the level (165 on level 10). Only 12
  // (homing, past level 5, from a patrol) and 23 (a charge, from a patrol or homing) change the
  // state, so entering, charging and returning are never cut short.
  const int r = World.RandomInt(170 - RoundHalfEven(World.Level() / 2.0));
  const bool patrolling = BossState == BossGoingUp || BossState == BossGoingDown;
  if (r == 12 && World.Level() > 5 && patrolling) BossState = BossHoming;
  if (r == 23 && (patrolling || BossState == BossHoming)) {
    World.PlaySound("bossMove");
    BossState = BossCharging;
  }

  switch (BossState) {
    case BossEntering:
      // While the hero walks, the entry also moves by his step, so the boss closes in faster.
      PosX -= World.HeroSpeed + BossSpeed / 10.0;
      if (PosX < kPatrolX) BossState = BossGoingUp;
      break;
    case BossGoingUp:
      PosY -= BossSpeed / 4.0;
      if (PosY < kPatrolTop) BossState = BossGoingDown;
      break;
    case BossGoingDown:
      PosY += BossSpeed / 4.0;
      if (PosY > kPatrolBottom) BossState = BossGoingUp;
      break;
    case BossCharging:
      PosX -= BossSpeed;
      if (PosX < kChargeEndX) BossState = BossReturning;
      break;
    case BossReturning:
      PosX += BossSpeed;
      if (PosX > kPatrolX) BossState = World.RandomInt(2) == 0 ? BossGoingUp : BossGoingDown;
      break;
    case BossHoming:
      // Homing closes 1/90 of the vertical gap to the hero's centre on each move: from y 300
      // towards a centre at 120 it steps to 298. The clamp then keeps it within the patrol band.
      PosY -= (PosY - World.HeroCenterY) / kHomingDivisor;
      PosY = std::clamp(PosY, kPatrolTop, kPatrolBottom);
      break;
    default: break;
  }
}

void TBoss::OnCollide(TSprite* other, bool&) {
  if (auto* bullet = dynamic_cast<TBuletSprite*>(other)) {
    new TBoomSprite(World, PosX + 60, PosY + 50);
    World.PlaySound("boom");
    bullet->Kill();
    World.Score += 10;
    World.BossHealth -= BossDamageFor(World.Level());
    return;
  }
  if (dynamic_cast<THeroSprite*>(other) != nullptr) {
    new TBoomSprite(World, other->PosX, other->PosY);
    // Contact pushes the boss 5 to the right and, whatever its state, sends it back to its patrol
    // line.
    PosX += 5;
    World.HurtHero(kHeroHit);
    if (World.Health > 0) {
      World.PlaySound("boom_stena");
    } else {
      World.PlaySound("boom");
      ByeByeMyCar(World);
    }
    BossState = BossReturning;
  }
}

TBossHelthLine::TBossHelthLine(TWorld& world) : TImageSprite(&world.Engine), World(world) {
  Picture = world.FindPicture("BossHelthLine");
  Width = RoundHalfEven(world.BossHealth);
  Height = layout::kBossBarH;
  PosX = layout::kBossBarX;
  PosY = layout::kBossBarY;
  SetLayer(layout::kHudOverPanelLayer);
}

int TBossHelthLine::DrawnWidth(int width) {
  // Scaled against the starting health, so a bar 350 wide draws half of kBossBarDrawW. Widths
  // above the start or below zero are clamped to the frame.
  const int drawn = RoundHalfEven(width * layout::kBossBarDrawW / kBossStartHealth);
  return std::clamp(drawn, 0, layout::kBossBarDrawW);
}

void TBossHelthLine::OnDraw() {
  if (!Engine || !Engine->Surface()) return;
  Display& dest = *Engine->Surface();
  const int x = RoundHalfEven(PosX), y = RoundHalfEven(PosY);
  if (const TPicture* frame = World.Pictures.TryFindPicture(layout::kBossBarFrame))
    frame->DrawPattern(dest, x - layout::kBossFrameInset, y - layout::kBossFrameInset, 0);
  const int drawn = DrawnWidth(Width);
  if (drawn > 0 && Picture) Picture->StretchPattern(dest, {x, y, x + drawn, y + Height}, 0);
}

void TBossHelthLine::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // The width follows BossHealth only while the world runs, but the bar dies on a spent boss in
  // any case.
  if (World.WorldLive) Width = RoundHalfEven(World.BossHealth);
  if (World.BossHealth <= 0) Kill();
}

}  // namespace vh
