// The display's cache of turned and faded patterns and its plain copies straight onto the
// surface (software renderer only), seen from outside the SDL layer: tests check what they
// hold and compare them with the renderer's own drawing, benchmarks may switch them off.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/display.h"

namespace vh {

struct PatternCacheStats {
  size_t bytes = 0;       // pixel memory of the cached patterns
  size_t limit = 0;       // 0: the cache is off
  size_t entries = 0;     // patterns made (and patterns seen once, waiting for a second use)
  uint64_t made = 0;      // patterns made since the display was
  uint64_t hits = 0;      // draws served from the cache
  uint64_t recycled = 0;  // patterns made in the texture of a rested one of the same shape
};

// The default limit of the cache's pixel memory.
constexpr size_t kPatternCacheLimit = size_t{3} << 20;

// Zero for a display not made by Display::Create.
PatternCacheStats PatternCacheOf(const Display& display);
// Drops everything cached and sets the limit; 0 turns the cache off.
void SetPatternCacheLimit(Display& display, size_t bytes);

// Plain copies (unturned, unscaled, unfaded) drawn straight onto the software renderer's
// surface when it maps the frame one to one; on by default.
void SetSurfaceCopies(Display& display, bool on);
// The patterns kept run-length encoded for blended plain copies; 0 for other displays.
size_t EncodedPatternsOf(const Display& display);
// Window frames that began with a clear to black because their first drawings did not tile
// the window; 0 for other displays.
uint64_t ClearedFramesOf(const Display& display);

}  // namespace vh
