#include "world/spawning.h"

#include <cmath>

#include "world/effects.h"
#include "world/world.h"

namespace vh {

namespace {

// A fire at a random screen point, x drawn first: 50..659 across, 50..459 down.
void RandomFire(TWorld& world) {
  const int x = 50 + world.RandomInt(610);
  const int y = 50 + world.RandomInt(410);
  new TFire(world, x, y);
}

}  // namespace

TMonsterKind CommonMonsterFor(int r) {
  if (r <= 50) return TMonsterKind::Pesik;
  if (r <= 77) return TMonsterKind::Derevo;
  if (r <= 93) return TMonsterKind::Kentavr;
  return TMonsterKind::Spider;
}

void Timer_MonsterTimer(TWorld& world, bool onGameScreen) {
  if (!onGameScreen || !world.WorldLive || world.GamePaused) return;

  if (world.RandomInt(40) == 5 && !world.DragonAlive) CreateEnemy(world, TMonsterKind::Dragon, 0);

  if (world.RandomInt(40) == 7) RandomFire(world);
  // Near the portal point, whether or not the portal has appeared yet.
  if (std::abs(world.HeroWorldX - world.PortalX) < 400 && std::abs(world.HeroWorldY - world.PortalY) < 300 &&
      world.RandomInt(3) == 1) {
    RandomFire(world);
  }

  for (int i = 0; i < kSpawnsPerTick; ++i) {
    if (world.MonsterCount >= kMaxCommonMonsters) break;
    CreateEnemy(world, CommonMonsterFor(world.RandomInt(101)), 0);
    ++world.MonsterCount;
  }
}

}  // namespace vh
