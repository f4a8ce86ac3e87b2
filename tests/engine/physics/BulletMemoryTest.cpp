// Bullet's memory comes from recycled storage: aligned as Bullet asks, whole for every size,
// back in recycled storage when Bullet lets it go, and what Bullet made for a body before any
// physics world existed goes back safely once one does.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/Recycler.h"
#include "tests/engine/physics/PhysicsFixture.h"

// Bullet's own entry points for every object and array it makes (its btAlignedAlloc and
// btAlignedFree), declared here as its headers are the physics module's alone.
void* btAlignedAllocInternal(std::size_t size, int alignment);
void btAlignedFreeInternal(void* ptr);

namespace engine::testing {
namespace {

void* btAlignedAlloc(std::size_t size, int alignment) { return btAlignedAllocInternal(size, alignment); }
void btAlignedFree(void* ptr) { btAlignedFreeInternal(ptr); }

TEST(BulletMemory, BlocksAreAlignedAsAskedAndWholeForEverySize) {
  for (const std::size_t size : {1u, 48u, 700u, 4000u, 4090u, 5000u, 100000u}) {
    for (const int alignment : {1, 4, 16, 32, 64, 128}) {
      SCOPED_TRACE(::testing::Message() << size << " bytes aligned to " << alignment);
      void* a = btAlignedAlloc(size, alignment);
      void* b = btAlignedAlloc(size, alignment);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % static_cast<std::uintptr_t>(alignment), 0u);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);  // as Bullet's own vectors need
      std::memset(a, 0x5A, size);
      std::memset(b, 0xA5, size);
      EXPECT_EQ(static_cast<unsigned char*>(a)[size - 1], 0x5A);  // the two never overlap
      btAlignedFree(b);
      btAlignedFree(a);
    }
  }
  btAlignedFree(nullptr);
}

TEST(BulletMemory, WhatBulletLetsGoOfWaitsInRecycledStorage) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  void* shape = btAlignedAlloc(96, 16);  // a box shape's size
  const std::size_t held = recycler::HeldBlocks();
  btAlignedFree(shape);
  EXPECT_EQ(recycler::HeldBlocks(), held + 1);
  void* next = btAlignedAlloc(90, 16);  // the next of its size takes it again
  EXPECT_EQ(next, shape);
  EXPECT_EQ(recycler::HeldBlocks(), held);
  btAlignedFree(next);
}

class BulletMemoryInAWorld : public PhysicsTest {};

TEST_F(BulletMemoryInAWorld, ABodyMadeBeforeThePhysicsWorldIsFreedSafelyAfterIt) {
  // A body's Bullet parts may be made with its component, before the world's physics exists,
  // and are freed by the functions the world's Bullet uses.
  void* early = btAlignedAlloc(64, 16);
  std::memset(early, 1, 64);
  SceneObject& crate = DynamicBox("Crate", {0, 2, 0}, Vec3(0.5f));
  Ground();
  Steps(20);
  EXPECT_LT(crate.GetTransform().Position().y, 2.0f);  // it fell: the world ran with it
  W().Destroy(crate);
  Steps(2);
  btAlignedFree(early);
  EXPECT_TRUE(Physics().Raycast({0, 5, 0}, {0, -1, 0}, 10).has_value());  // the ground is still hit
}

}  // namespace
}  // namespace engine::testing
