// Paths asked for every frame (the bot, the monster's checks) go into a list of the caller's:
// the same corners as a fresh list, and no allocation once the list has grown.
#include <gtest/gtest.h>

#include "tests/engine/nav/NavTest.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

class NavPathBufferTest : public NavTest {
 protected:
  void SetUp() override {
    MakeGround();
    MakeBox({22, 1, 22}, {4, 2, 4});
    MakeBox({10, 1, 12}, {6, 2, 2});
  }
};

TEST_F(NavPathBufferTest, ReusedListHoldsTheSameCornersAndAllocatesNothing) {
  struct Ends {
    const char* what;
    Vec3 from, to;
  };
  const Ends queries[] = {
      {"round the first box", {18, 0, 18}, {26, 0, 26}},
      {"round the second", {10, 0, 9}, {10, 0, 15}},
      {"across the whole ground", {2, 0, 2}, {28, 0, 28}},
      {"a step", {5, 0, 5}, {6, 0, 5}},
      {"from off the mesh: none", {200, 0, 0}, {5, 0, 5}},
  };
  std::vector<Vec3> corners;
  for (const Ends& q : queries) {
    SCOPED_TRACE(q.what);
    Nav().CalculatePath(q.from, q.to, corners);
    EXPECT_EQ(corners, Nav().CalculatePath(q.from, q.to));
  }
  const long long allocations = AllocationsOf([&] {
    for (int round = 0; round < 20; ++round)
      for (const Ends& q : queries) Nav().CalculatePath(q.from, q.to, corners);
  });
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace engine::testing
