// Large buffers stay out of the heap for the whole run, also after one has been freed (the
// allocator would otherwise raise its threshold to that size and serve the next from the heap,
// where freed holes are never given back).
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "platform/large_buffers.h"

namespace vh {
namespace {

TEST(LargeBuffers, AFreedLargeBufferDoesNotPullTheNextIntoTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer has an allocator of its own";
#else
  KeepLargeBuffersOutOfTheHeap();
  // A picture of 4 MB decoded and freed, as at the end of a game.
  void* picture = std::malloc(4u << 20);
  ASSERT_NE(picture, nullptr);
  std::memset(picture, 1, 4u << 20);
  std::free(picture);
  // Then one of 1 MB: from pages of its own, returned when freed.
  const size_t mappedBefore = mallinfo2().hblkhd;
  void* next = std::malloc(1u << 20);
  ASSERT_NE(next, nullptr);
  std::memset(next, 1, 1u << 20);
  EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (1u << 20));
  std::free(next);
  EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
#endif
}

}  // namespace
}  // namespace vh
