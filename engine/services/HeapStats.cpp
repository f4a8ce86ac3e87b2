#include "engine/services/HeapStats.h"

#include <malloc.h>

namespace engine {

HeapUsage HeapStats::Now() {
  const struct mallinfo2 info = mallinfo2();
  // Large blocks are mapped on their own (hblkhd) and counted by neither arena figure.
  return HeapUsage{info.uordblks + info.hblkhd, info.arena + info.hblkhd};
}

}  // namespace engine
