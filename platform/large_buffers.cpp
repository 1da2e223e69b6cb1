#include "platform/large_buffers.h"

#include <malloc.h>

#include <mutex>

namespace vh {

namespace {

// The allocator's own starting threshold: smaller blocks stay in the heap, where reusing
// them is cheapest.
constexpr int kLargeBuffer = 128 * 1024;

std::once_flag g_fixed;

// The C library gives each new thread an allocator arena of its own (up to eight a core). The
// game's other threads (starting the audio, SDL's audio) allocate little, but each arena they
// touch keeps its pages: about a megabyte in play, a few hundred kilobytes in the menu. One
// arena for the whole process; set when the library is loaded, before any thread starts.
[[maybe_unused]] const bool g_oneArena = mallopt(M_ARENA_MAX, 1) != 0;

}  // namespace

void KeepLargeBuffersOutOfTheHeap() {
  // Setting it at all turns the raising off (for the trim threshold too).
  std::call_once(g_fixed, [] { mallopt(M_MMAP_THRESHOLD, kLargeBuffer); });
}

}  // namespace vh
