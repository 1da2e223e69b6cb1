// The instruments of the songs, synthesised: looped tones for held notes and one-shots for
// plucks, bells and drums.
#pragma once

#include "tools/music/xm.h"

namespace music {

// Rate the samples are made at; twice FastTracker's C-4 rate, so the relative note lands the
// pitches where they belong.
constexpr int kSampleRate = 16726;

enum class Voice { Pad, Strings, Bass, Lead, Pluck, Bell, Choir, Kick, Snare, HiHat, OpenHat, Tom, Drone };

// An instrument of the given kind, tuned so that every note plays at its true pitch. `seed`
// varies the noise and phases between songs.
xm::Instrument MakeInstrument(Voice voice, uint32_t seed);

}  // namespace music
