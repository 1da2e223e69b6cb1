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

using K = TMonsterKind;
using Shot = TMonsterShot;

//  class, picture, layer, speed, frame speed, random turn, hero turn (range, value), shot,
//  damage by weapon, points by weapon, drop value, reseeds, pushed aside
constexpr std::array<TMonsterTraits, kMonsterKinds> kMonsters = {{
    {"TEnemyPesik", "pesik", 2, 2.0, 0.15, 60, 60, 8, Shot::None, {100, 100, 100}, {10, 10, 10}, 2,
     false, true},
    {"TEnemyDerevo", "derevo", 2, 1.0, 0.15, 50, 50, 8, Shot::None, {50, 50, 100}, {10, 20, 50}, 6,
     true, true},
    {"TEnemyKentavr", "kentavr", 3, 1.1, 0.15, 50, 30, 8, Shot::AfterHeroTurn, {25, 25, 50},
     {10, 20, 50}, 4, true, false},
    {"TEnemySpider", "spider", 3, 1.5, 0.1, 50, 30, 8, Shot::None, {25, 25, 50}, {10, 20, 50}, 6, true,
     false},
    {"TEnemyDragon", "dragon", 6, 3.2, 0.15, 0, 200, 5, Shot::EveryTick, {20, 20, 50}, {10, 20, 50}, 3,
     true, false},
}};

constexpr int kRandomTurnValue = 10;
constexpr int kBulletStep = 10;  // a monster bullet's pixels per tick
constexpr int kDragonFan = 5;    // the dragon's outer bullets leave this far either side

// The play area a monster may roam, by its top-left corner.
bool OutsidePlayArea(double x, double y) { return x < -100 || x > 900 || y < -100 || y > 700; }

}  // namespace

const TMonsterTraits& MonsterTraits(TMonsterKind kind) { return kMonsters.at(static_cast<size_t>(kind)); }

uint8_t HeadingToHero(double x, double y, int width, int height, double heroX, double heroY,
                      uint8_t keep) {
  if (x == heroX) return keep;
  const double dx = heroX - (x + width / 2.0);
  const double dy = heroY - (y + height / 2.0);
  // The game's bearing unit: atan in radians times 60, +90 towards the right, -90 the left. The
  // side is decided by the left edge, the angle by the middle.
  const double bearing = std::atan(dy / dx) * 60 + (x > heroX ? -90 : 90);
  return static_cast<uint8_t>(RoundHalfEven(bearing * 256 / 360));
}

// ---------------------------------------------------------------------------------------------
// TEnemy

TEnemy::TEnemy(TWorld& world, TMonsterKind kind, int32_t x, int32_t y)
    : TImageSprite(&world.Engine), Kind(kind), World(world) {
  const TMonsterTraits& t = Traits();
  if (t.reseeds) world.Reseed();
  if (kind == K::Dragon) world.DragonAlive = true;
  Speed = t.baseSpeed * world.Difficulty;
  Picture = world.FindPicture(t.picture);
  Width = Picture->PatternWidth();
  Height = Picture->PatternHeight();
  PosX = x;
  PosY = y;
  SetLayer(t.layer);
  if (kind == K::Derevo) Heading = static_cast<uint8_t>(world.AimAngle);
  Heading = HeadingToHero(PosX, PosY, Width, Height, world.HeroCenterX, world.HeroCenterY, Heading);
  FramePos = 0;
  FrameCount = Picture->PatternCount() - 1;
  FrameLoop = true;
  FrameSpeed = t.frameSpeed;
}

void TEnemy::OnMove(int moveCount) {
  // Killed before its own move: removed by the grenade or a life start, whose reset of the
  // count already covers it.
  if (Dead) countedOff_ = true;

  TImageSprite::OnMove(moveCount);
  Collide();
  if (HitPoints < 0) HitPoints = 0;
  if (World.WorldLive) {
    if (!Dying) Turn();
    if (!Dying) {
      PosX += TurnCos(Heading - 64) * Speed;
      PosY += TurnSin(Heading - 64) * Speed;
    }
    PosX += World.ScrollDX;
    PosY += World.ScrollDY;
  }
  if (HitPoints == 0 && !Dying) {
    Dying = true;
    World.Feedback.Death(World, PosX + Width / 2.0, PosY + Height / 2.0, std::max(Width, Height));
    CountOff();
  }
  if (Dying) Kill();
  if (OutsidePlayArea(PosX, PosY)) {
    Kill();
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
    if (t.shot == Shot::AfterHeroTurn && World.RandomInt(4) == 1) Shoot(Heading, 1);
  }
  if (t.shot == Shot::EveryTick && World.RandomInt(100) == 1) {
    Shoot(static_cast<uint8_t>(Heading + kDragonFan), 2);
    Shoot(Heading, 2);
    Shoot(static_cast<uint8_t>(Heading - kDragonFan), 2);
  }
}

void TEnemy::Shoot(uint8_t direction, int bulletKind) {
  new TBuletSpriteEnemy(World, RoundHalfEven(PosX + Width / 2.0), RoundHalfEven(PosY + Height / 2.0),
                        direction, bulletKind);
}

bool TEnemy::PushedBy(const TSprite* other) const {
  const auto* monster = dynamic_cast<const TEnemy*>(other);
  if (monster == nullptr || !Traits().pushedAside) return false;
  switch (monster->Kind) {
    case K::Dragon:
    case K::Kentavr:
      return true;
    // The pesik and the tree push each other only while the world moves.
    case K::Pesik:
      return Kind == K::Derevo && World.WorldLive;
    case K::Derevo:
      return Kind == K::Pesik && World.WorldLive;
    default:
      return false;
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
    PosX += TurnCos(Heading);
  }
}

void TEnemy::OnDraw() {
  if (!Engine || !Engine->Surface()) return;
  Picture->DrawPatternRotated(*Engine->Surface(), RoundHalfEven(PosX + Width / 2.0),
                              RoundHalfEven(PosY + Height / 2.0), Width, Height,
                              RoundHalfEven(FramePos), 0.5, 0.5, Heading);
}

void TEnemy::CountOff() {
  if (countedOff_) return;
  countedOff_ = true;
  if (Kind == K::Dragon) {
    World.DragonAlive = false;
  } else if (World.MonsterCount > 0) {
    --World.MonsterCount;
  }
}

// ---------------------------------------------------------------------------------------------
// TBuletSpriteEnemy

namespace {

const char* EnemyBulletPicture(int32_t kind) {
  switch (kind) {
    case 1: return "buletEnemyKentavr";
    case 2: return "buletEnemyDragon";
    default: throw std::invalid_argument("no monster bullet of kind " + std::to_string(kind));
  }
}

}  // namespace

TBuletSpriteEnemy::TBuletSpriteEnemy(TWorld& world, int32_t x, int32_t y, int32_t direction,
                                     int32_t kind)
    : TImageSprite(&world.Engine), Direction(static_cast<uint8_t>(direction)), Kind(kind), World(world) {
  world.PlaySound("bulet");
  Picture = world.FindPicture(EnemyBulletPicture(kind));
  Width = Picture->PatternWidth();
  Height = Picture->PatternHeight();
  world.Reseed();
  PosX = x;
  PosY = y;
  SetLayer(2);
  FrameCount = Picture->PatternCount();
  FrameLoop = true;
  FrameSpeed = 0.2;
}

void TBuletSpriteEnemy::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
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
    default: return {850, 300 + offset};
  }
}

TEnemy* CreateEnemy(TWorld& world, TMonsterKind kind, int32_t shift) {
  world.Reseed();
  const int offset = 200 - world.RandomInt(401);
  const TEntry at = EntryPoint(world.RandomInt(4), offset, shift);
  switch (kind) {
    case K::Pesik: return new TEnemyPesik(world, at.x, at.y);
    case K::Derevo: return new TEnemyDerevo(world, at.x, at.y);
    case K::Kentavr: return new TEnemyKentavr(world, at.x, at.y);
    case K::Spider: return new TEnemySpider(world, at.x, at.y);
    case K::Dragon: return new TEnemyDragon(world, at.x, at.y);
  }
  return nullptr;
}

void CreateEnemyPesik(TWorld& world, int32_t shift) { CreateEnemy(world, K::Pesik, shift); }
void CreateEnemyDerevo(TWorld& world, int32_t shift) { CreateEnemy(world, K::Derevo, shift); }
void CreateEnemyKentavr(TWorld& world, int32_t shift) { CreateEnemy(world, K::Kentavr, shift); }
void CreateEnemySpider(TWorld& world, int32_t shift) { CreateEnemy(world, K::Spider, shift); }
void CreateEnemyDragon(TWorld& world, int32_t shift) { CreateEnemy(world, K::Dragon, shift); }

}  // namespace vh
