// Storage for the scene's objects and components. A full map is tens of thousands of small
// objects made once and kept long: each is carved from a block of its size class (8-byte steps)
// without the general heap's header and rounding, objects of one size lie together in the
// order they were made, and a freed place serves the next object of that size first.
// Blocks are kept for reuse while the process runs. Frame thread only, like the handle table.
#pragma once

#include <cstddef>

namespace engine::pool {

inline constexpr size_t kLargest = 512;  // bigger objects go to the general heap

// A place of at least `bytes`, aligned to the largest power of two dividing its size class
// (at most 16), so any object with the default alignment fits.
void* Allocate(size_t bytes);
// `bytes` must be what the place was allocated with.
void Release(void* place, size_t bytes) noexcept;

// Bytes the pool holds in blocks from the general heap, and bytes of them handed out now (in
// whole size classes), for measuring what a scene takes.
struct Usage {
    size_t held = 0;
    size_t inUse = 0;
};
Usage CurrentUsage();

}  // namespace engine::pool
