#include "platform/large_buffers.h"

#include <malloc.h>

#include <mutex>

namespace vh {

namespace {

// The allocator's own starting threshold: smaller blocks stay in the heap, where reusing
// them is cheapest.
constexpr int kLargeBuffer = 128 * 1024;

std::once_flag g_fixed;

}  // namespace

void KeepLargeBuffersOutOfTheHeap() {
  // Setting it at all turns the raising off (for the trim threshold too).
  std::call_once(g_fixed, [] { mallopt(M_MMAP_THRESHOLD, kLargeBuffer); });
}

}  // namespace vh
