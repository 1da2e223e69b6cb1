/*
 * RealClock reads SDL's millisecond tick counter and sleeps with SDL_Delay.
 */
#include "platform/clock.h"

#include <SDL.h>

namespace vh {

uint64_t RealClock::NowMs() const { return SDL_GetTicks64(); }

void RealClock::SleepMs(uint32_t ms) { SDL_Delay(ms); }

}  // namespace vh
