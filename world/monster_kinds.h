// What makes each kind of monster, whole, in one row: a new kind is a new enumerator and a new
// row here (and its pictures in tools/art). Nothing else in the world names a kind: the hero's
// contact damage, the sight's hint, the spawner's odds, the points and the bullets are all read
// from the row of the monster at hand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vh {

// In the order of the rows below. The first four are named after the pictures they were first
// drawn for: the pesik is a small dog, the derevo a walking tree, the kentavr a centaur.
enum class TMonsterKind : uint8_t { Pesik, Derevo, Kentavr, Spider, Dragon };

// How a kind shoots; Unset only in a row left incomplete.
enum class TMonsterShot : uint8_t {
  Unset,
  None,
  AfterHeroTurn,  // one bullet along the heading, after a turn to the hero, 1 in 4
  EveryTick,      // three bullets fanned by 5, any tick, 1 in 100
};

// Whether the spawner keeps a head count of the kind among the common monsters or lets one
// alone at a time; Unset only in a row left incomplete.
enum class TMonsterPopulation : uint8_t { Unset, Common, Unique };

// How a kind pushes the kinds that give way (pushedAside); Unset only in a row left incomplete.
enum class TMonsterPush : uint8_t {
  Unset,
  Never,
  Always,
  OtherKindsWhileLive,  // those of another kind, only while the world moves
};

// Whether the sight animates over the kind; Unset only in a row left incomplete.
enum class TSightHint : uint8_t { Unset, Shown, NotShown };

// The kinds of bullet monsters fire; 0 is none.
struct TMonsterBulletTraits {
  int kind;
  const char* picture;
  double contactDamage;  // what one costs the hero
};

inline constexpr std::array<TMonsterBulletTraits, 2> kMonsterBullets = {{
    {1, "buletEnemyKentavr", 5},
    {2, "buletEnemyDragon", 5},
}};

// Whether monsters fire bullets of `kind` (compared by value: a sanitizer build does not take
// the address of a table row as a constant).
constexpr bool IsMonsterBullet(int kind) {
  for (const TMonsterBulletTraits& b : kMonsterBullets) {
    if (b.kind == kind) return true;
  }
  return false;
}

// nullptr for a kind no monster fires.
constexpr const TMonsterBulletTraits* MonsterBulletTraits(int kind) {
  for (const TMonsterBulletTraits& b : kMonsterBullets) {
    if (b.kind == kind) return &b;
  }
  return nullptr;
}

struct TMonsterTraits {
  TMonsterKind kind;      // the row's own kind: rows stay in the enumerator's order
  const char* className;  // the name dumps and scripts know the kind by
  const char* picture;
  int layer;
  double baseSpeed;  // pixels per tick, times Difficulty
  double frameSpeed;
  int randomTurnRange;  // turn at random when random(range) = 10; 0: never
  int heroTurnRange;    // else turn to the hero when random(range) = heroTurnValue
  int heroTurnValue;
  TMonsterShot shot;
  int bulletKind;                // what it shoots (kMonsterBullets); 0 when it does not
  std::array<double, 3> damage;  // per bullet, by the WeaponKind current at the hit
  std::array<int, 3> points;     // per bullet, by WeaponKind
  int dropValue;                 // a hit that leaves no hit points drops when random(7) = this
  bool reseeds;                  // the constructor reseeds the random generator
  bool pushedAside;              // gives way to the monsters that push (turns and steps aside)
  TMonsterPush push;
  bool headsAlongAim;    // starts along the hero's aim before turning to him
  double contactDamage;  // what touching the hero costs him per tick
  TSightHint sight;
  TMonsterPopulation population;
  // Common: the kind's share of the draw random(101) that picks each common monster (the
  // shares add up to 101, taken in row order). Unique: one chance in this many per spawner
  // tick (random(n) = 5) while none of the kind is alive.
  int spawnWeight;
};

// clang-format off
//  kind, class, picture, layer, speed, frame speed, random turn, hero turn (range, value),
//  shot, bullet, damage by weapon, points by weapon, drop value, reseeds, pushed aside, push,
//  heads along the aim, contact damage, sight, population, spawn weight
inline constexpr std::array<TMonsterTraits, 5> kMonsterRows = {{
    {TMonsterKind::Pesik, "TEnemyPesik", "pesik", 2, 2.0, 0.15, 60, 60, 8,
     TMonsterShot::None, 0, {100, 100, 100}, {10, 10, 10}, 2, false, true, TMonsterPush::OtherKindsWhileLive,
     false, 0.2, TSightHint::Shown, TMonsterPopulation::Common, 51},
    {TMonsterKind::Derevo, "TEnemyDerevo", "derevo", 2, 1.0, 0.15, 50, 50, 8,
     TMonsterShot::None, 0, {50, 50, 100}, {10, 20, 50}, 6, true, true, TMonsterPush::OtherKindsWhileLive,
     true, 0.3, TSightHint::Shown, TMonsterPopulation::Common, 27},
    {TMonsterKind::Kentavr, "TEnemyKentavr", "kentavr", 3, 1.1, 0.15, 50, 30, 8,
     TMonsterShot::AfterHeroTurn, 1, {25, 25, 50}, {10, 20, 50}, 4, true, false, TMonsterPush::Always,
     false, 0.5, TSightHint::Shown, TMonsterPopulation::Common, 16},
    // Too quick for the sight's hint to be worth anything.
    {TMonsterKind::Spider, "TEnemySpider", "spider", 3, 1.5, 0.1, 50, 30, 8,
     TMonsterShot::None, 0, {25, 25, 50}, {10, 20, 50}, 6, true, false, TMonsterPush::Never,
     false, 0.8, TSightHint::NotShown, TMonsterPopulation::Common, 7},
    {TMonsterKind::Dragon, "TEnemyDragon", "dragon", 6, 3.2, 0.15, 0, 200, 5,
     TMonsterShot::EveryTick, 2, {20, 20, 50}, {10, 20, 50}, 3, true, false, TMonsterPush::Always,
     false, 0.7, TSightHint::Shown, TMonsterPopulation::Unique, 40},
}};
// clang-format on

inline constexpr int kMonsterKinds = static_cast<int>(kMonsterRows.size());

// The sum a common monster's draw covers: random(kCommonMonsterDraw).
inline constexpr int kCommonMonsterDraw = 101;

// What is wrong with a row, or nullptr when it is whole: every field set, and set so that the
// rest of the world can use it.
constexpr const char* MonsterRowFault(const TMonsterTraits& t, std::size_t index) {
  if (static_cast<std::size_t>(t.kind) != index) return "out of the kinds' order";
  if (t.className == nullptr || t.className[0] == '\0') return "no class name";
  if (t.picture == nullptr || t.picture[0] == '\0') return "no picture";
  if (t.layer <= 0) return "no layer";
  if (t.baseSpeed <= 0) return "no speed";
  if (t.heroTurnRange <= 0) return "no turn to the hero";
  if (t.shot == TMonsterShot::Unset) return "no shot";
  if ((t.shot == TMonsterShot::None) != (t.bulletKind == 0)) return "a shot without a bullet";
  if (t.bulletKind != 0 && !IsMonsterBullet(t.bulletKind)) return "no such bullet";
  for (std::size_t w = 0; w < t.damage.size(); ++w) {
    if (t.damage[w] <= 0) return "no damage for a weapon";
    if (t.points[w] <= 0) return "no points for a weapon";
  }
  if (t.push == TMonsterPush::Unset) return "no push";
  if (t.dropValue < 0 || t.dropValue >= 7) return "a drop value outside random(7)";
  if (t.contactDamage <= 0) return "no contact damage";
  if (t.sight == TSightHint::Unset) return "no sight hint";
  if (t.population == TMonsterPopulation::Unset) return "no population";
  if (t.spawnWeight <= 0) return "no spawn weight";
  if (t.population == TMonsterPopulation::Unique && t.spawnWeight <= 5)
    return "a unique draw that never hits 5";
  return nullptr;
}

constexpr int CommonSpawnWeights() {
  int sum = 0;
  for (const TMonsterTraits& t : kMonsterRows) {
    if (t.population == TMonsterPopulation::Common) sum += t.spawnWeight;
  }
  return sum;
}

constexpr bool MonsterRowsWhole() {
  for (std::size_t i = 0; i < kMonsterRows.size(); ++i) {
    if (MonsterRowFault(kMonsterRows[i], i) != nullptr) return false;
  }
  return CommonSpawnWeights() == kCommonMonsterDraw;
}

// The build stops at a row left incomplete; the monster tests name the field.
static_assert(MonsterRowsWhole(), "a monster kind's row is incomplete (see MonsterRowFault)");

constexpr const TMonsterTraits& MonsterTraits(TMonsterKind kind) {
  return kMonsterRows.at(static_cast<std::size_t>(kind));
}

}  // namespace vh
