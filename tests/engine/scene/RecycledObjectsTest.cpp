// Objects made and destroyed again and again (a hen's eggs) take back the memory of the ones
// destroyed before them: a new object is still a new object, and handles to the old one read
// as none even when the new one lives where it lived.
#include "engine/core/Recycler.h"
#include "engine/scene/Registry.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {
namespace {

int gCracks = 0;  // over every shell

// An egg's worth of behaviour: made, started, a call for later, a ticking sequence, a handle kept.
class Shell : public Component {
 public:
  int created = 0, started = 0, ticks = 0;
  Ref<SceneObject> nest;

 protected:
  void OnCreate() override { ++created; }
  void OnStart() override {
    ++started;
    Invoke([] { ++gCracks; }, 0.03f);
    StartSequence(Tick());
  }

 private:
  Sequence Tick() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

class Yolk : public Component {
 public:
  float weight = 1.0f;
};

class RecycledObjectsTest : public WorldTest {
 protected:
  RecycledObjectsTest() {
    // Its name as short as the game's: the browser build's strings keep ten letters in place.
    Templates::Register("LaidEgg", [](World& w) -> SceneObject& {
      SceneObject& egg = w.CreateObject("Egg");
      egg.SetTag("Pickable");
      egg.AddComponent<Shell>();
      egg.AddComponent<Yolk>();
      SceneObject& shard = w.CreateObject("Shard", &egg.GetTransform());
      shard.AddComponent<Yolk>();
      return egg;
    });
  }

  // Lays an egg, lets it live a few frames, breaks it and lets it go.
  void LayAndBreak(SceneObject& nest) {
    SceneObject* egg = W().Instantiate("LaidEgg", Vec3(0, 1, 0), math::Identity());
    egg->GetComponent<Shell>()->nest = Ref<SceneObject>(nest);
    Step(4);
    W().Destroy(*egg);
    Step();
  }
};

TEST_F(RecycledObjectsTest, ANewObjectInADestroyedOnesMemoryIsNewAndTheOldHandlesReadNone) {
  SceneObject& first = Make("Egg");
  Shell& firstShell = first.AddComponent<Shell>();
  Step(10);
  ASSERT_GT(firstShell.ticks, 0);
  const void* firstAt = &first;
  const void* shellAt = &firstShell;
  Ref<SceneObject> oldEgg(first);
  Ref<Shell> oldShell(firstShell);
  Ref<Component> oldAsComponent(firstShell);
  W().Destroy(first);
  Step();

  SceneObject& second = Make("Egg");
  Shell& secondShell = second.AddComponent<Shell>();
  // The premise: the new ones live where the old ones lived (where blocks are kept at all).
  if (recycler::kKeepsBlocks) {
    ASSERT_EQ(static_cast<const void*>(&second), firstAt);
    ASSERT_EQ(static_cast<const void*>(&secondShell), shellAt);
  }
  EXPECT_FALSE(oldEgg);
  EXPECT_FALSE(oldShell);
  EXPECT_FALSE(oldAsComponent);
  EXPECT_EQ(oldShell.Get(), nullptr);
  Ref<Shell> newShell(secondShell);
  EXPECT_TRUE(newShell);
  EXPECT_FALSE(oldShell == newShell);
  // Fresh: made, started and ticking from nothing, alone in the world.
  EXPECT_EQ(secondShell.created, 1);
  EXPECT_EQ(secondShell.ticks, 0);
  Step(3);
  EXPECT_EQ(secondShell.started, 1);
  EXPECT_EQ(secondShell.ticks, 2);
  EXPECT_EQ(W().Objects().size(), 1u);
  EXPECT_EQ(W().FindObjectsOfType<Shell>().size(), 1u);
  EXPECT_EQ(W().Scheduler().RunningCount(), 1);
  EXPECT_FALSE(oldEgg);
}

TEST_F(RecycledObjectsTest, LayingAndBreakingTheSameEggAgainAllocatesNothingAfterTheFirstRounds) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  SceneObject& nest = Make("Nest");
  for (int i = 0; i < 3; ++i) LayAndBreak(nest);  // the world's lists and queues grow once
  const int cracksBefore = gCracks;
  const long long allocations = AllocationsOf([&] {
    for (int i = 0; i < 20; ++i) LayAndBreak(nest);
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(gCracks - cracksBefore, 20);  // every egg was made, started and ran its calls
  EXPECT_EQ(W().Objects().size(), 1u);    // the nest alone
}

TEST_F(RecycledObjectsTest, EggsThatStayTakeTheirMemoryFromTheHeapASlabAtATime) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  SceneObject& nest = Make("Nest");
  const auto lay = [&] {
    W().Instantiate("LaidEgg", Vec3(0, 1, 0), math::Identity())->GetComponent<Shell>()->nest = Ref<SceneObject>(nest);
    Step();
  };
  for (int i = 0; i < 3; ++i) lay();
  // Each egg: two objects, three components, their handles' blocks, a call for later and a
  // ticking sequence, none of it given back, about twenty blocks in all.
  constexpr int kEggs = 200;
  const long long allocations = AllocationsOf([&] {
    for (int i = 0; i < kEggs; ++i) lay();
  });
  EXPECT_LT(allocations, kEggs / 2);  // one egg in two at most; a slab serves many
  EXPECT_EQ(W().FindObjectsOfType<Shell>().size(), static_cast<size_t>(kEggs + 3));
}

TEST_F(RecycledObjectsTest, DestroyingOneComponentAndAddingAnotherAllocatesNothingAfterTheFirstRound) {
  if (!recycler::kKeepsBlocks) GTEST_SKIP() << "this build hands every block back to the heap";
  SceneObject& egg = Make("Egg");
  const auto round = [&] {
    Yolk& yolk = egg.AddComponent<Yolk>();
    yolk.weight = 2.0f;
    Step();
    W().Destroy(yolk);
    Step();
  };
  round();
  const long long allocations = AllocationsOf([&] {
    for (int i = 0; i < 10; ++i) round();
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(egg.Components().size(), 0u);
  EXPECT_EQ(egg.AddComponent<Yolk>().weight, 1.0f);  // a new one, not the old one's values
}

}  // namespace
}  // namespace engine::testing
