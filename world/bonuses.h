// Bonuses dropped by monsters: seven kinds that differ only in picture, animation, effect and
// points. They lie in the world, scroll with it, go when they leave the screen and act when the
// hero touches them.
#pragma once

#include <cstdint>

#include "world/sprite.h"

namespace vh {

class TWorld;

enum class TBonusKind : uint8_t { Money, Grenade, Live, Helth, Armor, MashineGun, Bazuka };

struct TBonusTraits {
  const char* className;
  const char* picture;
  double frameSpeed;  // 0: a still picture (pattern 0); otherwise looped over every pattern
  int points;
};

const TBonusTraits& BonusTraits(TBonusKind kind);

class TBonus : public TImageSprite {
 public:
  TBonus(TWorld& world, TBonusKind kind, int x, int y);
  const TBonusKind Kind;
  void OnMove(int moveCount) override;
  void OnCollide(TSprite* other, bool& done) override;
  const char* ClassName() const override { return BonusTraits(Kind).className; }

 protected:
  TWorld& World;
};

class TBonusMoney : public TBonus {
 public:
  TBonusMoney(TWorld& world, int x, int y) : TBonus(world, TBonusKind::Money, x, y) {}
};
class TBonusGrenade : public TBonus {
 public:
  TBonusGrenade(TWorld& world, int x, int y) : TBonus(world, TBonusKind::Grenade, x, y) {}
};
class TBonusLive : public TBonus {
 public:
  TBonusLive(TWorld& world, int x, int y) : TBonus(world, TBonusKind::Live, x, y) {}
};
class TBonusHelth : public TBonus {
 public:
  TBonusHelth(TWorld& world, int x, int y) : TBonus(world, TBonusKind::Helth, x, y) {}
};
class TBonusArmor : public TBonus {
 public:
  TBonusArmor(TWorld& world, int x, int y) : TBonus(world, TBonusKind::Armor, x, y) {}
};
class TBonusMashineGun : public TBonus {
 public:
  TBonusMashineGun(TWorld& world, int x, int y) : TBonus(world, TBonusKind::MashineGun, x, y) {}
};
class TBonusBazuka : public TBonus {
 public:
  TBonusBazuka(TWorld& world, int x, int y) : TBonus(world, TBonusKind::Bazuka, x, y) {}
};

// What a drop yields for r = 1..100 on a level: the second bonus of CreateBonus.
TBonusKind DropKind(int r, int32_t level);

// A monster's drop at a screen point: always a grenade, then one bonus by DropKind of a random
// r in 1..100.
void CreateBonus(TWorld& world, int16_t x, int16_t y);

// The grenade's clear-out: every monster (not the boss, not the bullets) bleeds and is killed,
// without points or drops, and MonsterCount is cleared so spawning may fill the screen again.
void ClearOutMonsters(TWorld& world);

}  // namespace vh
