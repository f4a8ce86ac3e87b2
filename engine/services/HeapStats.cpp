#include "engine/services/HeapStats.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator stands in for malloc; the C library's figures stay at zero then.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_heap_size();
#endif

namespace engine {

HeapUsage HeapStats::Now() {
#if defined(__SANITIZE_ADDRESS__)
  return HeapUsage{__sanitizer_get_current_allocated_bytes(), __sanitizer_get_heap_size()};
#elif defined(__EMSCRIPTEN__)
  // A browser's C library has only the older mallinfo; its heap is below 4 GB, so int holds it.
  const struct mallinfo info = mallinfo();
  return HeapUsage{static_cast<size_t>(info.uordblks) + static_cast<size_t>(info.hblkhd),
                   static_cast<size_t>(info.arena) + static_cast<size_t>(info.hblkhd)};
#else
  const struct mallinfo2 info = mallinfo2();
  // Large blocks are mapped on their own (hblkhd) and counted by neither arena figure.
  return HeapUsage{info.uordblks + info.hblkhd, info.arena + info.hblkhd};
#endif
}

}  // namespace engine
