// The monsters, their bullets and the placement operations the spawner calls. The kinds form
// one family that differs in the constants of a table (world/monster_kinds.h); the few
// behaviours only some kinds have (shooting, being pushed aside) are fields of that table too.
#pragma once

#include <cstdint>

#include "world/monster_kinds.h"
#include "world/sprite.h"

namespace vh {

class TWorld;

// Heading from a monster's top-left corner (x, y) and size towards the hero's centre, in 256ths
// of a turn; `keep` when x equals heroX exactly (the bearing gives no value there).
uint8_t HeadingToHero(double x, double y, int width, int height, double heroX, double heroY, uint8_t keep);

class TEnemy : public TImageSprite {
 public:
  // (x, y): the top-left corner in screen pixels.
  TEnemy(TWorld& world, TMonsterKind kind, int32_t x, int32_t y);
  const TMonsterKind Kind;
  double HitPoints = 100;
  uint8_t Heading = 0;
  bool Dying = false;
  double Speed = 0;

  const TMonsterTraits& Traits() const { return MonsterTraits(Kind); }
  void OnMove(int moveCount) override;
  void OnCollide(TSprite* other, bool& done) override;
  void OnDraw() override;
  const char* ClassName() const override { return Traits().className; }

 protected:
  TWorld& World;

 private:
  void Turn();
  void Shoot(uint8_t direction, int bulletKind);
  bool PushedBy(const TSprite* other) const;
  // Leaves the world's books of monsters, once in the monster's life.
  void CountOff();
  uint32_t ticket_ = 0;  // from joining the books
  bool countedOff_ = false;
};

// A monster's bullet, of a kind of kMonsterBullets (others are refused with
// std::invalid_argument). Flies 10 pixels a tick; the hero's own pass deals its damage.
class TBuletSpriteEnemy : public TImageSprite {
 public:
  TBuletSpriteEnemy(TWorld& world, int32_t x, int32_t y, int32_t direction, int32_t kind);
  uint8_t Direction;
  const int32_t Kind;
  void OnMove(int moveCount) override;
  const char* ClassName() const override { return "TBuletSpriteEnemy"; }

 private:
  TWorld& World;
};

// The screen point where a monster enters for an offset o (-200..200) and a side (0 top,
// 1 bottom, 2 left, 3 right); shift moves the top and bottom entries sideways.
struct TEntry {
  int32_t x, y;
};
TEntry EntryPoint(int side, int offset, int32_t shift);

// Placement: reseed, draw the offset and the side, create the monster there. Returns it.
TEnemy* CreateEnemy(TWorld& world, TMonsterKind kind, int32_t shift);

}  // namespace vh
