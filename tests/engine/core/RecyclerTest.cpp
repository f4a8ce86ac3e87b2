#include "engine/core/Recycler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

TEST(Recycler, ABlockGivenBackIsTakenAgainForAnySizeOfItsClassOnly) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  struct Case {
    std::size_t given, takenAgain, otherClass;
  };
  for (const Case& c : {Case{24, 17, 40}, Case{16, 1, 17}, Case{300, 320, 256}, Case{1024, 961, 1025},
                        Case{4096, 3900, 3800}}) {
    SCOPED_TRACE(c.given);
    void* block = recycler::Take(c.given);
    recycler::Give(block, c.given);
    void* other = recycler::Take(c.otherClass);
    EXPECT_NE(other, block);
    void* again = recycler::Take(c.takenAgain);
    EXPECT_EQ(again, block);
    recycler::Give(again, c.takenAgain);
    recycler::Give(other, c.otherClass);
  }
}

TEST(Recycler, BlocksOverAMegabyteAreNeverHeldAndEachListIsBounded) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  const std::size_t held = recycler::HeldBlocks();
  recycler::Give(recycler::Take(2 * 1024 * 1024), 2 * 1024 * 1024);
  EXPECT_EQ(recycler::HeldBlocks(), held);
  // Two large blocks of a size wait, not more.
  std::vector<void*> large(5);
  for (void*& b : large) b = recycler::Take(64 * 1024);
  for (void* b : large) recycler::Give(b, 64 * 1024);
  EXPECT_EQ(recycler::HeldBlocks(), held + 2);
  for (void*& b : large) b = recycler::Take(40 * 1024);  // of the same power of two
  for (void* b : large) recycler::Give(b, 40 * 1024);
  EXPECT_EQ(recycler::HeldBlocks(), held + 2);

  std::vector<void*> blocks(5000);
  for (void*& b : blocks) b = recycler::Take(2000);
  for (void* b : blocks) recycler::Give(b, 2000);
  EXPECT_GT(recycler::HeldBlocks(), held);
  // 32 KB of 2 KB blocks at most, and one slab (256 KB at most) kept as the class's last free.
  EXPECT_LE(recycler::HeldBlocks(), held + 16 + 128);
}

// Blocks handed out and not yet given back, each filled with its own mark, so that a block
// handed out twice or overlapping another shows as a mark overwritten.
class MarkedBlocks {
 public:
  explicit MarkedBlocks(std::size_t bytes) : bytes_(bytes) { live_.reserve(1 << 15); }
  ~MarkedBlocks() {
    while (!live_.empty()) GiveBack(live_.size() - 1);
  }
  void* Take() {
    void* block = recycler::Take(bytes_);
    live_.push_back({block, ++marks_});
    std::memset(block, static_cast<int>(marks_ & 0xFF), bytes_);
    std::memcpy(block, &marks_, std::min(bytes_, sizeof marks_));
    return block;
  }
  void GiveBack(std::size_t i) {
    recycler::Give(live_[i].block, bytes_);
    live_[i] = live_.back();
    live_.pop_back();
  }
  // Every live block still holds its own mark, and each lies apart from the others.
  bool Intact() const {
    for (const Live& l : live_) {
      std::uint64_t mark = 0;
      std::memcpy(&mark, l.block, std::min(bytes_, sizeof mark));
      const auto* bytes = static_cast<const unsigned char*>(l.block);
      if (bytes_ >= sizeof mark ? mark != l.mark : bytes[0] != (l.mark & 0xFF)) return false;
      for (std::size_t b = sizeof mark; b < bytes_; ++b)
        if (bytes[b] != (l.mark & 0xFF)) return false;
    }
    std::vector<std::uintptr_t> at;
    for (const Live& l : live_) at.push_back(reinterpret_cast<std::uintptr_t>(l.block));
    std::sort(at.begin(), at.end());
    for (std::size_t i = 1; i < at.size(); ++i)
      if (at[i] - at[i - 1] < bytes_) return false;
    return true;
  }
  std::size_t Count() const { return live_.size(); }
  void* At(std::size_t i) const { return live_[i].block; }

 private:
  struct Live {
    void* block;
    std::uint64_t mark;
  };
  std::size_t bytes_;
  std::uint64_t marks_ = 0;
  std::vector<Live> live_;
};

constexpr std::size_t kBlockSizes[] = {1, 16, 24, 100, 256, 300, 1000, 1700, 2304, 3000, 4096};

TEST(Recycler, SlabsHandOutDistinctAlignedBlocksAndTakeAFewFromTheHeapForMany) {
  for (const std::size_t bytes : kBlockSizes) {
    SCOPED_TRACE(bytes);
    const std::size_t perSlab = recycler::SlabBlocks(bytes);
    if (recycler::kKeepsBlocks) {
      ASSERT_GE(perSlab, 7u);
    }
    const std::size_t count = (perSlab ? perSlab : 8) * 10;
    MarkedBlocks blocks(bytes);
    blocks.Take();  // a fresh class starts its first slab here
    const long long allocations = testing::AllocationsOf([&] {
      for (std::size_t i = 1; i < count; ++i) blocks.Take();
    });
    if (recycler::kKeepsBlocks) {
      EXPECT_LE(allocations, 10);  // one a slab, not one a block
    }
    for (std::size_t i = 0; i < blocks.Count(); ++i)
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.At(i)) % recycler::kBlockAlignment, 0u);
    EXPECT_TRUE(blocks.Intact());
  }
}

TEST(Recycler, ASlabsWorthOfBlocksJustGivenBackIsTakenAgainWithoutTheHeap) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  for (const std::size_t bytes : kBlockSizes) {
    SCOPED_TRACE(bytes);
    MarkedBlocks blocks(bytes);
    // Three slabs' worth round the edge of the class's lists however full they were before.
    for (int round = 0; round < 3; ++round) {
      for (std::size_t i = 0; i < 3 * recycler::SlabBlocks(bytes); ++i) blocks.Take();
      while (blocks.Count()) blocks.GiveBack(blocks.Count() - 1);
      const long long allocations = testing::AllocationsOf([&] {
        for (std::size_t i = 0; i < recycler::SlabBlocks(bytes); ++i) blocks.Take();
      });
      EXPECT_EQ(allocations, 0);
      EXPECT_TRUE(blocks.Intact());
      while (blocks.Count()) blocks.GiveBack(0);
    }
  }
}

TEST(Recycler, EmptiedSlabsGoBackToTheHeapBeyondAFewPerClass) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  constexpr std::size_t kBytes = 100, kCount = 20000;  // 2 MB or so
  const std::size_t slabsBefore = recycler::SlabBytes(), heldBefore = recycler::HeldBlocks();
  MarkedBlocks blocks(kBytes);
  for (std::size_t i = 0; i < kCount; ++i) blocks.Take();
  EXPECT_GE(recycler::SlabBytes(), slabsBefore + kCount * kBytes);
  // Every other block first, so that all slabs lie half empty before any empties.
  for (std::size_t i = blocks.Count(); i-- > 0;)
    if (i % 2) blocks.GiveBack(i);
  EXPECT_GT(recycler::SlabBytes(), slabsBefore + kCount * kBytes / 2);  // half-used slabs stay
  EXPECT_TRUE(blocks.Intact());
  while (blocks.Count()) blocks.GiveBack(0);
  // About 32 KB of free blocks stay (with a first slab's worth of slack), and at most one slab
  // more (256 KB at most) where that was the class's last free one.
  EXPECT_LE(recycler::SlabBytes(), slabsBefore + 40 * 1024 + 256 * 1024);
  EXPECT_LE(recycler::HeldBlocks(),
            heldBefore + (32 * 1024 / 112) + recycler::SlabBlocks(kBytes) + 256 * 1024 / 112);
}

// A class that keeps growing takes each slab as large as all it has, so that N blocks take a
// logarithmic number of slabs (until slabs reach their largest size).
TEST(Recycler, AGrowingClassTakesALogarithmicNumberOfSlabs) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  // Sizes no other test takes, so that each class starts empty.
  for (const std::size_t bytes : {208u, 880u, 3328u}) {
    SCOPED_TRACE(bytes);
    const std::size_t perSlab = recycler::SlabBlocks(bytes), count = 32 * perSlab;
    MarkedBlocks blocks(bytes);
    const std::size_t slabsBefore = recycler::Slabs(bytes);
    const long long allocations = testing::AllocationsOf([&] {
      for (std::size_t i = 0; i < count; ++i) blocks.Take();
    });
    const std::size_t slabs = recycler::Slabs(bytes) - slabsBefore;
    EXPECT_LE(slabs, 2 * 5 + 2u) << "32 first slabs' worth in about log2(32) slabs";
    EXPECT_GE(slabs, 1u);
    EXPECT_LE(allocations, static_cast<long long>(slabs)) << "one allocation a slab";
    EXPECT_TRUE(blocks.Intact());
    for (std::size_t i = 0; i < blocks.Count(); ++i)
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.At(i)) % recycler::kBlockAlignment, 0u);
  }
}

// The large slabs of a class that shrank go back: what stays is about what is still in use.
TEST(Recycler, AClassThatShrankLetsGoOfItsLargeSlabs) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  constexpr std::size_t kBytes = 48, kCount = 100000, kKept = 500;  // about 5 MB, then 24 KB
  MarkedBlocks blocks(kBytes);
  const std::size_t slabsBefore = recycler::SlabBytes();
  for (std::size_t i = 0; i < kCount; ++i) blocks.Take();
  EXPECT_GE(recycler::SlabBytes(), slabsBefore + kCount * kBytes);
  while (blocks.Count() > kKept) blocks.GiveBack(blocks.Count() - 1);  // the newest first
  EXPECT_TRUE(blocks.Intact());
  // What is in use, as much again free, a kept 32 KB, and the largest slab (256 KB) at most.
  EXPECT_LE(recycler::SlabBytes(), slabsBefore + 2 * kKept * kBytes + 32 * 1024 + 256 * 1024);
}

// Taking and giving back a couple of blocks round the edge of a class's newest slab, as a world
// that makes and destroys a thing each frame at that size does, never fetches a slab anew.
TEST(Recycler, TakingAndGivingBackRoundASlabsEdgeFetchesNoSlabAnew) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  for (const std::size_t bytes : {32u, 700u, 4096u}) {
    SCOPED_TRACE(bytes);
    MarkedBlocks blocks(bytes);
    for (int growth = 0; growth < 6; ++growth) {
      // Up to the first block of a new slab.
      const std::size_t slabs = recycler::Slabs(bytes);
      while (recycler::Slabs(bytes) == slabs) blocks.Take();
      const long long allocations = testing::AllocationsOf([&] {
        for (int round = 0; round < 200; ++round) {
          blocks.GiveBack(0);                   // an older block
          blocks.GiveBack(blocks.Count() - 1);  // the new slab's only one
          blocks.Take();
          blocks.Take();
        }
      });
      EXPECT_EQ(allocations, 0);
    }
    EXPECT_TRUE(blocks.Intact());
  }
}

// Blocks over 4 KB come one by one, rounded up to a power of two: a list that grows by a little
// at a time, taking its next block before it gives back the last as Bullet's arrays do, takes a
// couple of blocks from the heap for each power of two, not one a growth.
TEST(Recycler, AListGrowingALittleAtATimeTakesAFewLargeBlocks) {
  constexpr std::size_t kStep = 160, kFrom = 4200, kTo = 600 * 1024;
  void* block = recycler::Take(kFrom);
  std::size_t bytes = kFrom;
  const long long allocations = testing::AllocationsOf([&] {
    for (std::size_t next = kFrom + kStep; next <= kTo; next += kStep) {
      void* grown = recycler::Take(next);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grown) % recycler::kBlockAlignment, 0u);
      std::memcpy(grown, block, bytes);
      std::memset(static_cast<char*>(grown) + bytes, 0x3C, next - bytes);
      recycler::Give(block, bytes);
      block = grown;
      bytes = next;
    }
  });
  EXPECT_EQ(static_cast<unsigned char*>(block)[bytes - 1], 0x3C);
  recycler::Give(block, bytes);
  if (recycler::kKeepsBlocks) {
    EXPECT_LE(allocations, 2 * 8) << "8 powers of two from 8 KB to 1 MB";
  }
}

TEST(Recycler, BlocksTakenAndGivenBackInAnyOrderAreNeverHandedOutTwice) {
  for (const std::size_t bytes : {48u, 1500u, 4096u}) {
    SCOPED_TRACE(bytes);
    MarkedBlocks blocks(bytes);
    std::uint32_t state = 12345;
    const auto next = [&] { return state = state * 1664525u + 1013904223u; };
    // Waves of growth and shrinking, so that slabs fill, empty, go back and come again.
    for (int op = 0; op < 30000; ++op) {
      const bool growing = (op / 3000) % 2 == 0;
      if (blocks.Count() == 0 || next() % 10 < (growing ? 7u : 3u)) blocks.Take();
      else blocks.GiveBack(next() % blocks.Count());
      if (op % 1000 == 999) {
        ASSERT_TRUE(blocks.Intact()) << "after " << op + 1 << " steps";
      }
    }
  }
}

TEST(Recycler, VectorsSharedObjectsAndOveralignedValuesWork) {
  RecycledVector<int> numbers;
  for (int i = 0; i < 1000; ++i) numbers.push_back(i);
  EXPECT_EQ(numbers[999], 999);

  struct Counted {
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() { --alive_; }
    int& alive_;
  };
  int alive = 0;
  {
    auto shared = MakeRecycledShared<Counted>(alive);
    auto copy = shared;
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);

  struct alignas(64) Wide {
    float lanes[16];
  };
  RecycledVector<Wide> wide(3);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.data()) % 64, 0u);
}

}  // namespace
}  // namespace engine
