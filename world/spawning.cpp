#include "world/spawning.h"

#include <cmath>

#include "world/effects.h"
#include "world/world.h"

namespace vh {

namespace {

constexpr int kUniqueDrawHit = 5;

// A fire at a random screen point, x drawn first: 50..659 across, 50..459 down.
void RandomFire(TWorld& world) {
  const int x = 50 + world.RandomInt(610);
  const int y = 50 + world.RandomInt(410);
  new TFire(world, x, y);
}

}  // namespace

TMonsterKind CommonMonsterFor(int r) {
  // The common kinds share the draw in row order; a draw past the end is the last one's.
  TMonsterKind last = TMonsterKind::Pesik;
  for (const TMonsterTraits& t : kMonsterRows) {
    if (t.population != TMonsterPopulation::Common) continue;
    last = t.kind;
    if (r < t.spawnWeight) return t.kind;
    r -= t.spawnWeight;
  }
  return last;
}

void Timer_MonsterTimer(TWorld& world, bool onGameScreen) {
  if (!onGameScreen || !world.WorldLive || world.GamePaused) return;

  // Each unique kind has its own draw, made whether or not one is alive.
  for (const TMonsterTraits& t : kMonsterRows) {
    if (t.population != TMonsterPopulation::Unique) continue;
    if (world.RandomInt(t.spawnWeight) == kUniqueDrawHit && world.Monsters.Alive(t.kind) == 0) {
      CreateEnemy(world, t.kind, 0);
    }
  }

  if (world.RandomInt(40) == 7) RandomFire(world);
  // Near the portal point, whether or not the portal has appeared yet.
  if (std::abs(world.HeroWorldX - world.PortalX) < 400 && std::abs(world.HeroWorldY - world.PortalY) < 300 &&
      world.RandomInt(3) == 1) {
    RandomFire(world);
  }

  for (int i = 0; i < kSpawnsPerTick; ++i) {
    if (world.MonsterCount() >= kMaxCommonMonsters) break;
    CreateEnemy(world, CommonMonsterFor(world.RandomInt(kCommonMonsterDraw)), 0);
  }
}

}  // namespace vh
