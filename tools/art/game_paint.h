// What only the play pictures use on top of the shared drawing helpers (tools/art/paint.h):
// their own, brighter palette for small sprites seen from above, and the phase of a looping
// animation.
#pragma once

#include "tools/art/paint.h"

namespace art::game {

// The palette of the play pictures: the same catacomb colours, tuned brighter than the
// menu's (palette:: in paint.h) for small sprites.
namespace pal {
inline constexpr Rgb kStoneDark{0.13, 0.15, 0.19};
inline constexpr Rgb kStone{0.34, 0.38, 0.45};
inline constexpr Rgb kStoneLight{0.56, 0.61, 0.68};
inline constexpr Rgb kAmber{1.00, 0.70, 0.28};
inline constexpr Rgb kAmberDeep{0.85, 0.42, 0.10};
inline constexpr Rgb kBone{0.89, 0.85, 0.74};
inline constexpr Rgb kBoneShade{0.62, 0.57, 0.47};
inline constexpr Rgb kMoss{0.30, 0.42, 0.18};
inline constexpr Rgb kRust{0.55, 0.25, 0.12};
inline constexpr Rgb kBlood{0.45, 0.03, 0.04};
inline constexpr Rgb kBloodBright{0.70, 0.07, 0.06};
inline constexpr Rgb kCyan{0.35, 0.95, 1.00};
inline constexpr Rgb kViolet{0.62, 0.35, 1.00};
inline constexpr Rgb kSteel{0.62, 0.68, 0.76};
inline constexpr Rgb kIron{0.22, 0.24, 0.28};
inline constexpr Rgb kGold{0.98, 0.80, 0.30};
}  // namespace pal

// Phase of a looping animation: pattern p of an animation whose first and last positions
// are the same pose, in [0, 1).
inline double LoopPhase(int pattern, int positions) {
  return positions <= 0 ? 0 : static_cast<double>(pattern % positions) / positions;
}

}  // namespace art::game
