/*
 * Creates and runs the bonuses that monsters drop: a single class whose picture, animation, effect
 * and points all come from a traits row picked by its kind, so each subclass only fixes the kind.
 * CreateBonus makes the drop and DropKind picks its second bonus from a roll and the level. Each
 * bonus scrolls with the world until it leaves the screen or the hero touches it.
 */
#include "world/bonuses.h"

#include <array>

#include "platform/pictures.h"
#include "world/effects.h"
#include "world/hero.h"
#include "world/monsters.h"
#include "world/weapons.h"
#include "world/world.h"

namespace vh {

namespace {

// Indexed by the TBonusKind value, so the rows must stay in the enum's order. Money is worth 50
// points and every other kind 20.
constexpr std::array<TBonusTraits, 7> kBonuses = {{
    {"TBonusMoney", "bMoney", 0, 50},
    {"TBonusGrenade", "bGrenade", 1.0 / 15, 20},
    {"TBonusLive", "bLive", 0.2, 20},
    {"TBonusHelth", "bHelth", 0.25, 20},
    {"TBonusArmor", "bArmor", 0, 20},
    {"TBonusMashineGun", "bMashineGun", 0, 20},
    {"TBonusBazuka", "bBazuka", 0, 20},
}};

constexpr double kHealthBonus = 20;
constexpr double kArmorBonus = 30;

}  // namespace

// at() throws std::out_of_range for a kind outside the seven rows instead of reading past the
// table.
const TBonusTraits& BonusTraits(TBonusKind kind) { return kBonuses.at(static_cast<size_t>(kind)); }

TBonus::TBonus(TWorld& world, TBonusKind kind, int x, int y)
    : TImageSprite(&world.Engine), Kind(kind), World(world) {
  const TBonusTraits& traits = BonusTraits(kind);
  TakePicture(world.FindPicture(traits.picture));
  PosX = x;
  PosY = y;
  SetLayer(2);
  // Only the grenade, life and health bonuses animate, each at its own speed; the rest keep
  // pattern 0.
  if (traits.frameSpeed > 0) {
    Animate(Picture->PatternCount(), true, traits.frameSpeed);
  }
}

void TBonus::OnMove(int moveCount) {
  TImageSprite::OnMove(moveCount);
  Collide(TCollisionKind::Hero);  // a bonus is taken by the hero alone (see OnCollide)
  if (World.WorldLive) {
    PosX += World.ScrollDX;
    PosY += World.ScrollDY;
  }
  if (PosX > 800 || PosX < 0 || PosY > 600 || PosY < 0) Kill();
}

void TBonus::OnCollide(TSprite* other, bool&) {
  if (dynamic_cast<THeroSprite*>(other) == nullptr) return;
  World.PlaySound("beep");
  Kill();
  switch (Kind) {
    case TBonusKind::Money: break;
    case TBonusKind::Grenade: ClearOutMonsters(World); break;
    case TBonusKind::Live: World.Lives += 1; break;
    case TBonusKind::Helth: World.Health += kHealthBonus; break;
    case TBonusKind::Armor: World.Armor += kArmorBonus; break;
    case TBonusKind::MashineGun: World.ArmSpecialWeapon(WeaponMachineGun); break;
    case TBonusKind::Bazuka: World.ArmSpecialWeapon(WeaponBazooka); break;
  }
  // The points come after the effect, from the kind's traits row.
  World.Score += BonusTraits(Kind).points;
}

TBonusKind DropKind(int r, int32_t level) {
  // Bands of r: 1..30 money, 31..45 machine gun, 46..60 bazooka, 61..70 a life from level 3 on,
  // 71..83 health, 84..90 armor, and 91..100 a grenade from level 2 on. Below those levels the
  // band gives money, so r = 65 on level 2 yields money.
  if (r <= 30) return TBonusKind::Money;
  if (r <= 45) return TBonusKind::MashineGun;
  if (r <= 60) return TBonusKind::Bazuka;
  if (r <= 70) return level > 2 ? TBonusKind::Live : TBonusKind::Money;
  if (r <= 83) return TBonusKind::Helth;
  if (r <= 90) return TBonusKind::Armor;
  return level > 1 ? TBonusKind::Grenade : TBonusKind::Money;
}

void CreateBonus(TWorld& world, int16_t x, int16_t y) {
  new TBonusGrenade(world, x, y);
  // Shifted by one so the roll lines up with DropKind's bands, which start at 1.
  const int r = 1 + world.RandomInt(100);
  switch (DropKind(r, world.Level())) {
    case TBonusKind::Money: new TBonusMoney(world, x, y); break;
    case TBonusKind::Grenade: new TBonusGrenade(world, x, y); break;
    case TBonusKind::Live: new TBonusLive(world, x, y); break;
    case TBonusKind::Helth: new TBonusHelth(world, x, y); break;
    case TBonusKind::Armor: new TBonusArmor(world, x, y); break;
    case TBonusKind::MashineGun: new TBonusMashineGun(world, x, y); break;
    case TBonusKind::Bazuka: new TBonusBazuka(world, x, y); break;
  }
}

void ClearOutMonsters(TWorld& world) {
  TSpriteEngine& engine = world.Engine;
  // The splats created on the way land after the monsters and are not visited.
  const int n = engine.ChildCount();
  for (int i = 0; i < n; ++i) {
    auto* monster = dynamic_cast<TEnemy*>(engine.Child(i));
    if (monster == nullptr) continue;
    new TBlood(world, RoundHalfEven(monster->PosX), RoundHalfEven(monster->PosY), world.AimAngle);
    monster->Kill();
  }
  // None of them counts itself off: without this no dragon would come again until the next
  // life start, and the spawner would not fill the screen again.
  world.Monsters.ForgetAll();
}

}  // namespace vh
