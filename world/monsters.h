// The five kinds of monster, their bullets and the placement operations the spawner calls. The
// kinds form one family that differs in the constants of a table (TMonsterTraits); the few
// behaviours only some kinds have (shooting, being pushed aside) are rows of that table too.
#pragma once

#include <array>
#include <cstdint>

#include "world/sprite.h"

namespace vh {

class TWorld;

enum class TMonsterKind : uint8_t { Pesik, Derevo, Kentavr, Spider, Dragon };
inline constexpr int kMonsterKinds = 5;

enum class TMonsterShot : uint8_t {
  None,
  AfterHeroTurn,  // one bullet of kind 1 along the heading, after a turn to the hero, 1 in 4
  EveryTick,      // three bullets of kind 2 fanned by 5, any tick, 1 in 100
};

struct TMonsterTraits {
  const char* className;
  const char* picture;
  int layer;
  double baseSpeed;  // pixels per tick, times Difficulty
  double frameSpeed;
  int randomTurnRange;  // turn at random when random(range) = 10; 0: never
  int heroTurnRange;    // else turn to the hero when random(range) = heroTurnValue
  int heroTurnValue;
  TMonsterShot shot;
  std::array<double, 3> damage;  // per bullet, by the WeaponKind current at the hit
  std::array<int, 3> points;     // per bullet, by WeaponKind
  int dropValue;                 // a hit that leaves no hit points drops when random(7) = this
  bool reseeds;                  // the constructor reseeds the random generator
  bool pushedAside;              // the pesik and the tree give way to other monsters
};

const TMonsterTraits& MonsterTraits(TMonsterKind kind);

// Heading from a monster's top-left corner (x, y) and size towards the hero's centre, in 256ths
// of a turn; `keep` when x equals heroX exactly (the bearing gives no value there).
uint8_t HeadingToHero(double x, double y, int width, int height, double heroX, double heroY,
                      uint8_t keep);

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
  // Lowers MonsterCount (never below 0) or clears DragonAlive, once in the monster's life.
  void CountOff();
  bool countedOff_ = false;
};

class TEnemyPesik : public TEnemy {
 public:
  TEnemyPesik(TWorld& world, int32_t x, int32_t y) : TEnemy(world, TMonsterKind::Pesik, x, y) {}
};
class TEnemyDerevo : public TEnemy {
 public:
  TEnemyDerevo(TWorld& world, int32_t x, int32_t y) : TEnemy(world, TMonsterKind::Derevo, x, y) {}
};
class TEnemyKentavr : public TEnemy {
 public:
  TEnemyKentavr(TWorld& world, int32_t x, int32_t y) : TEnemy(world, TMonsterKind::Kentavr, x, y) {}
};
class TEnemySpider : public TEnemy {
 public:
  TEnemySpider(TWorld& world, int32_t x, int32_t y) : TEnemy(world, TMonsterKind::Spider, x, y) {}
};
class TEnemyDragon : public TEnemy {
 public:
  TEnemyDragon(TWorld& world, int32_t x, int32_t y) : TEnemy(world, TMonsterKind::Dragon, x, y) {}
};

// A monster's bullet: kind 1 the centaur's, kind 2 the dragon's (other kinds are refused with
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
void CreateEnemyPesik(TWorld& world, int32_t shift);
void CreateEnemyDerevo(TWorld& world, int32_t shift);
void CreateEnemyKentavr(TWorld& world, int32_t shift);
void CreateEnemySpider(TWorld& world, int32_t shift);
void CreateEnemyDragon(TWorld& world, int32_t shift);

}  // namespace vh
