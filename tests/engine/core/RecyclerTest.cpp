#include "engine/core/Recycler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

TEST(Recycler, BigBlocksAreNeverHeldAndEachListIsBounded) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  const std::size_t held = recycler::HeldBlocks();
  recycler::Give(recycler::Take(64 * 1024), 64 * 1024);
  EXPECT_EQ(recycler::HeldBlocks(), held);

  std::vector<void*> blocks(5000);
  for (void*& b : blocks) b = recycler::Take(2000);
  for (void* b : blocks) recycler::Give(b, 2000);
  EXPECT_GT(recycler::HeldBlocks(), held);
  EXPECT_LE(recycler::HeldBlocks(), held + 16);  // 32 KB of 2 KB blocks at most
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
