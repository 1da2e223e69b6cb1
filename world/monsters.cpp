/*
 * Monsters and their bullets behave according to the traits row of their kind. A monster joins the
 * world's books when it is built and leaves them once through CountOff, on death or on leaving the
 * play area. Each tick OnMove advances the animation and runs a collision pass, where bullet hits
 * and pushes reach OnCollide. Turn then draws from the world's random numbers in a fixed order,
 * and the heading and the world's scroll move the monster. CreateEnemy reseeds, draws an offset
 * and then a side, and builds the monster at the EntryPoint for them.
 */
#include "world/monsters.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/pictures.h"
#include "world/bonuses.h"
#include "world/effects.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {

namespace {

using Shot = TMonsterShot;

constexpr int kRandomTurnValue = 10;
constexpr int kBulletStep = 10;  // a monster bullet's pixels per tick
constexpr int kFan = 5;          // a fan's outer bullets leave this far either side

// The play area a monster may roam, by its top-left corner.
bool OutsidePlayArea(double x, double y) { return x < -100 || x > 900 || y < -100 || y > 700; }

}  // namespace

uint8_t HeadingToHero(double x, double y, int width, int height, double heroX, double heroY, uint8_t keep) {
  if (x == heroX) return keep;
  const double dx = heroX - (x + width / 2.0);
  const double dy = heroY - (y + height / 2.0);
  // The game's bearing unit: atan in radians times 60, +90 towards the right, -90 the left. The
  // side is decided by the left edge, the angle by the middle.
  const double bearing = std::atan(dy / dx) * 60 + (x > heroX ? -90 : 90);
  // Example: a 20 by 20 monster at (100, 100) with the hero's centre at (200, 110) gives dx 90, dy
  // 0 and bearing 90, which scales to 64. OnMove subtracts 64, so the monster steps along
  // TurnCos(0), straight right.
  return static_cast<uint8_t>(RoundHalfEven(bearing * 256 / 360));
}

// ---------------------------------------------------------------------------------------------
// TEnemy

TEnemy::TEnemy(TWorld& world, TMonsterKind kind, int32_t x, int32_t y)
    : TImageSprite(&world.Engine), Kind(kind), World(world) {
  const TMonsterTraits& t = Traits();
  if (t.reseeds) world.Reseed();
  Speed = t.baseSpeed * world.Difficulty;
  TakePicture(world.FindPicture(t.picture));
  PosX = x;
  PosY = y;
  SetLayer(t.layer);
  // For these kinds the aim angle is only the value kept when x equals the hero's x; otherwise the
  // next line overwrites it.
  if (t.headsAlongAim) Heading = static_cast<uint8_t>(world.AimAngle);
  Heading = HeadingToHero(PosX, PosY, Width, Height, world.HeroCenterX, world.HeroCenterY, Heading);
  Animate(Picture->PatternCount() - 1, true, t.frameSpeed);
  // The ticket is handed back by CountOff.
  ticket_ = world.Monsters.Join(kind);
}

void TEnemy::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  Collide();
  // The clamp lets the death test below see exactly zero after hits from the collision pass above.
  if (HitPoints < 0) HitPoints = 0;
  if (World.WorldLive) {
    if (!Dying) Turn();
    if (!Dying) {
      PosX += TurnCos(Heading - 64) * Speed;
      PosY += TurnSin(Heading - 64) * Speed;
    }
    // Scrolling applies even while dying, so a dead monster stays in place relative to the world
    // for its last tick.
    PosX += World.ScrollDX;
    PosY += World.ScrollDY;
  }
  if (HitPoints == 0 && !Dying) {
    Dying = true;
    World.Feedback.Death(World, PosX + Width / 2.0, PosY + Height / 2.0, std::max(Width, Height));
    CountOff();
  }
  // Kill only marks the sprite and queues it on the dead list; it is freed later, outside any
  // pass.
  if (Dying) Kill();
  if (OutsidePlayArea(PosX, PosY)) {
    Kill();
    // CountOff's guard keeps a monster that both died and left the area this tick from leaving the
    // books twice.
    CountOff();
  }
}

void TEnemy::Turn() {
  const TMonsterTraits& t = Traits();
  // The draws come in this order: the random turn first, the turn to the hero only when it
  // fails, the centaur's shot only after a turn to the hero, the dragon's shot every tick.
  if (t.randomTurnRange > 0 && World.RandomInt(t.randomTurnRange) == kRandomTurnValue) {
    Heading = static_cast<uint8_t>(World.RandomInt(255));
  } else if (World.RandomInt(t.heroTurnRange) == t.heroTurnValue) {
    Heading = HeadingToHero(PosX, PosY, Width, Height, World.HeroCenterX, World.HeroCenterY, Heading);
    if (t.shot == Shot::AfterHeroTurn && World.RandomInt(4) == 1) Shoot(Heading, t.bulletKind);
  }
  if (t.shot == Shot::EveryTick && World.RandomInt(100) == 1) {
    // The outer bullets leave 5 of 256 steps, about 7 degrees, either side; the uint8_t cast
    // wraps, so a heading of 2 gives 253.
    Shoot(static_cast<uint8_t>(Heading + kFan), t.bulletKind);
    Shoot(Heading, t.bulletKind);
    Shoot(static_cast<uint8_t>(Heading - kFan), t.bulletKind);
  }
}

void TEnemy::Shoot(uint8_t direction, int bulletKind) {
  // Bullets start at the monster's centre, rounded half to even.
  new TBuletSpriteEnemy(World, RoundHalfEven(PosX + Width / 2.0), RoundHalfEven(PosY + Height / 2.0),
                        direction, bulletKind);
}

bool TEnemy::PushedBy(const TSprite* other) const {
  const auto* monster = dynamic_cast<const TEnemy*>(other);
  // A push needs both sides: this kind must accept being pushed, and the other kind's push rule
  // must allow it.
  if (monster == nullptr || !Traits().pushedAside) return false;
  switch (monster->Traits().push) {
    case TMonsterPush::Always: return true;
    case TMonsterPush::OtherKindsWhileLive: return monster->Kind != Kind && World.WorldLive;
    default: return false;
  }
}

void TEnemy::OnCollide(TSprite* other, bool&) {
  if (auto* bullet = dynamic_cast<TBuletSprite*>(other)) {
    const int x = RoundHalfEven(bullet->PosX);
    const int y = RoundHalfEven(bullet->PosY);
    new TBlood(World, x, y, World.AimAngle);
    World.Feedback.Hit(World, x, y);
    const TMonsterTraits& t = Traits();
    const uint8_t weapon = World.WeaponKind;
    // A weapon index beyond the kind's table leaves both hit points and score unchanged.
    if (weapon < t.damage.size()) {
      HitPoints -= t.damage[weapon];
      World.Score += t.points[weapon];
    }
    // One drop chance per hit that finds the monster used up, several in one pass included.
    if (World.RandomInt(7) == t.dropValue && HitPoints <= 0) {
      CreateBonus(World, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
    World.PlaySound("boom");
    bullet->Kill();
    return;
  }
  if (PushedBy(other)) {
    Heading = static_cast<uint8_t>(Heading + 5);
    // This moves at most one pixel sideways, using TurnCos of the new heading without the -64 used
    // for walking.
    PosX += TurnCos(Heading);
  }
}

void TEnemy::OnDraw() {
  if (!Engine || !Engine->Surface()) return;
  Picture->DrawPatternRotated(*Engine->Surface(), RoundHalfEven(PosX + Width / 2.0),
                              RoundHalfEven(PosY + Height / 2.0), Width, Height, RoundHalfEven(FramePos), 0.5,
                              0.5, Heading);
}

void TEnemy::CountOff() {
  // Only the first call leaves the books; later calls return here.
  if (countedOff_) return;
  countedOff_ = true;
  World.Monsters.Leave(Kind, ticket_);
}

// ---------------------------------------------------------------------------------------------
// TBuletSpriteEnemy

namespace {

const char* EnemyBulletPicture(int32_t kind) {
  const TMonsterBulletTraits* bullet = MonsterBulletTraits(kind);
  // An unknown kind throws here, from the constructor's body, after the sound has already played.
  if (bullet == nullptr) throw std::invalid_argument("no monster bullet of kind " + std::to_string(kind));
  return bullet->picture;
}

}  // namespace

TBuletSpriteEnemy::TBuletSpriteEnemy(TWorld& world, int32_t x, int32_t y, int32_t direction, int32_t kind)
    : TImageSprite(&world.Engine), Direction(static_cast<uint8_t>(direction)), Kind(kind), World(world) {
  world.PlaySound("bulet");
  TakePicture(world.FindPicture(EnemyBulletPicture(kind)));
  world.Reseed();
  PosX = x;
  PosY = y;
  SetLayer(2);
  Animate(Picture->PatternCount(), true, 0.2);
}

void TBuletSpriteEnemy::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  // The bounds test comes before the step, so a bullet marked dead still moves once this tick.
  if (PosX > 800 || PosX < 0 || PosY > 600 || PosY < 0) Kill();
  if (World.WorldLive) {
    PosX += TurnCos(Direction - 64) * kBulletStep + World.ScrollDX;
    PosY += TurnSin(Direction - 64) * kBulletStep + World.ScrollDY;
  }
}

// ---------------------------------------------------------------------------------------------
// Placement

TEntry EntryPoint(int side, int offset, int32_t shift) {
  switch (side) {
    case 0: return {400 + offset + shift, -50};
    case 1: return {400 + offset + shift, 650};
    case 2: return {-50, 300 + offset};
    // Example: side 2 and offset -150 give (-50, 150); sides other than 0, 1 and 2 all enter on
    // the right.
    default: return {850, 300 + offset};
  }
}

TEnemy* CreateEnemy(TWorld& world, TMonsterKind kind, int32_t shift) {
  world.Reseed();
  // The offset is drawn before the side, and this order fixes which random numbers each one gets.
  const int offset = 200 - world.RandomInt(401);
  const TEntry at = EntryPoint(world.RandomInt(4), offset, shift);
  return new TEnemy(world, kind, at.x, at.y);
}

}  // namespace vh
