// Level progression and scoring: the end of one level and the start of the next.
#pragma once

#include <cstdint>

namespace vh {

class TWorld;

// Ends the level (unless a boss fight is under way): counts it, pays the level-end bonus,
// lengthens the way to the next portal, speeds the monsters up, picks the new portal point,
// starts a life and holds spawning back for the banner. For a call between frames.
void NextLevel(TWorld& world);
// The same from inside the frame's moves (the portal touched, the boss beaten). The level ends at
// once, so the rest of the pass sees what it always saw (every old sprite killed, the new
// numbers, the world live); only the new life's sprites wait for PlaceDueLife, which the frame
// calls after its moves and before it draws, so no frame shows the two levels together.
void NextLevelInFrame(TWorld& world);
// Purges the old level and makes the new life's sprites, when NextLevelInFrame asked for them.
// Never inside a pass.
void PlaceDueLife(TWorld& world);

// Timer_Level's handler: the banner is over, the monsters may come. A world held still by the
// pause or the exit prompt stays still: P and the prompt's No let it go again.
void Timer_LevelTimer(TWorld& world, bool exitPromptOpen);

// The level-end bonus for reaching `level` (the new number) with `lives` (already counting the
// level's extra life), `health` and the finished level's `portalDistance`.
int32_t LevelBonus(int32_t portalDistance, int32_t lives, double health, int32_t level);

}  // namespace vh
