#pragma once
// What the C library's allocator (AddressSanitizer's in a sanitizer build) says about this
// program's heap, for the diagnostics overlay and the soak.
// The game has no managed heap of its own: everything it makes comes from here.
#include <cstddef>

namespace engine {

struct HeapUsage {
  size_t inUse = 0;     // bytes handed out and not yet freed
  size_t obtained = 0;  // bytes the allocator holds from the system (in use, free and overhead)
};

class HeapStats {
 public:
  static HeapUsage Now();
};

}  // namespace engine
