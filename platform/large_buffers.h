// Where large buffers come from: straight from the system, and back to it when freed.
//
// The C library's allocator serves a large block (128 KiB and up) with pages of its own and
// returns them when the block is freed, but after the first such free it raises that threshold
// to the freed size, so from then on pictures, textures and composed floors of a few megabytes
// come from the heap. A long game frees and makes them again at every level and every game;
// the heap then holds tens of megabytes of free holes it cannot give back, and resident memory
// climbs. Fixing the threshold keeps every large buffer out of the heap.
#pragma once

namespace vh {

// Once per process (later calls do nothing); before the first picture is decoded.
void KeepLargeBuffersOutOfTheHeap();

}  // namespace vh
