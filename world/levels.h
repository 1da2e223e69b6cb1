// Level progression and scoring: the end of one level and the start of the next.
#pragma once

#include <cstdint>

namespace vh {

class TWorld;

// Ends the level (unless a boss fight is under way): counts it, pays the level-end bonus,
// lengthens the way to the next portal, speeds the monsters up, picks the new portal point,
// starts a life and holds spawning back for the banner. Safe inside a collision pass.
void NextLevel(TWorld& world);

// Timer_Level's handler: the banner is over, the monsters may come. A world held still by the
// pause or the exit prompt stays still: P and the prompt's No let it go again.
void Timer_LevelTimer(TWorld& world, bool exitPromptOpen);

// The level-end bonus for reaching `level` (the new number) with `lives` (already counting the
// level's extra life), `health` and the finished level's `portalDistance`.
int32_t LevelBonus(int32_t portalDistance, int32_t lives, double health, int32_t level);

}  // namespace vh
