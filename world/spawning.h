// Spawning: every 300 ms (Timer_Monster) a dragon (each unique kind) may enter, fires may break out (far more
// often near the level's portal) and up to three common monsters join, keeping at most 23 alive.
#pragma once

#include <cstdint>

#include "world/monsters.h"

namespace vh {

class TWorld;

inline constexpr int kMaxCommonMonsters = 23;
inline constexpr int kSpawnsPerTick = 3;

// The common monster for r = random(101), by the kinds' spawn weights: pesik 0-50, tree 51-77,
// centaur 78-93, spider 94-100.
TMonsterKind CommonMonsterFor(int r);

// Timer_Monster's handler. `onGameScreen` is the main window's part of the gate: the game screen
// is current and the exit prompt is closed. Nothing happens unless it holds, the world is live
// and the game is not paused.
void Timer_MonsterTimer(TWorld& world, bool onGameScreen);

}  // namespace vh
