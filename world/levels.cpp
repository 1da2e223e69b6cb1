#include "world/levels.h"

#include "world/boss.h"
#include "world/life.h"
#include "world/world.h"

namespace vh {

namespace {

constexpr int32_t kPortalDistanceStep = 600;
constexpr double kDifficultyGrowth = 1.08;
constexpr double kDifficultyCeiling = 2.5;  // growth stops once above it

}  // namespace

int32_t LevelBonus(int32_t portalDistance, int32_t lives, double health, int32_t level) {
  return RoundHalfEven(portalDistance / 1000.0) + lives + RoundHalfEven(health / 3) + level;
}

namespace {

// The level's end and the next one's numbers: everything NextLevel does but make the new life's
// sprites. Returns whether they are to be made (not during a boss fight, nor after the game).
bool EndLevel(TWorld& world) {
  world.Monsters.ForgetCommon();
  if (world.BossLevel()) return false;
  world.WorldLive = false;
  world.AdvanceLevel();
  world.Lives += 1;
  world.HeroWorldX = 0;
  world.HeroWorldY = 0;
  if (world.Level() != 1) {
    world.PlaySound("viva");
    world.Score += LevelBonus(world.PortalDistance, world.Lives, world.Health, world.Level());
    world.PortalDistance += kPortalDistanceStep;
    if (world.Difficulty < kDifficultyCeiling) world.Difficulty *= kDifficultyGrowth;
    world.Events.StopMusic();
    world.Events.PlayMusic(TWorldMusic::Play);
  }
  world.Reseed();
  const int q = world.RandomInt(4);
  const double d = world.PortalDistance / 3.0;
  world.PortalX = (q == 1 || q == 3) ? d : -d;
  world.PortalY = (q == 2 || q == 3) ? d : -d;
  // Every few levels a boss bars the way: set up before the life start, which creates it.
  PrepareBossLevel(world);
  const bool placing = EndLife(world);
  world.SetTimer(world.Timer_Monster, false);
  world.SetTimer(world.Timer_Level, true);
  world.Monsters.ForgetCommon();
  return placing;
}

}  // namespace

void NextLevel(TWorld& world) {
  if (EndLevel(world)) PlaceLife(world);
}

void NextLevelInFrame(TWorld& world) {
  if (EndLevel(world)) world.QueueLifePlacing();
}

void PlaceDueLife(TWorld& world) {
  if (!world.TakeLifePlacing()) return;
  // The old level's sprites go first, so the frame shows the new level alone.
  world.Engine.Purge();
  PlaceLife(world);
}

void Timer_LevelTimer(TWorld& world, bool exitPromptOpen) {
  // P inverts WorldLive; setting it under a pause would turn the next P into a freeze.
  if (!world.GamePaused && !exitPromptOpen) world.WorldLive = true;
  world.Monsters.ForgetCommon();
  world.SetTimer(world.Timer_Monster, true);
  world.SetTimer(world.Timer_Level, false);
}

}  // namespace vh
