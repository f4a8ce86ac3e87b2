#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/services/HeapStats.h"

namespace engine {
namespace {

// Also under AddressSanitizer, whose allocator keeps figures of its own (the soak reads them).
TEST(HeapStatsTest, AHeldBlockCountsAsInUseUntilFreed) {
  constexpr size_t kBlock = 16u << 20;
  const HeapUsage before = HeapStats::Now();
  auto block = std::make_unique<char[]>(kBlock);
  std::memset(block.get(), 1, kBlock);
  const HeapUsage held = HeapStats::Now();
  EXPECT_GE(held.inUse, before.inUse + kBlock);
  EXPECT_GE(held.obtained, held.inUse);
  block.reset();
  EXPECT_LT(HeapStats::Now().inUse, held.inUse - kBlock / 2);
}

}  // namespace
}  // namespace engine
