/*
 * Checks when destroyed objects and components really go: a destroy request flags its target at
 * once, and the target is removed at the end of the frame. The tests build a small world, request
 * destruction from outside, from an update or from OnDestroy, then step frames and look at what is
 * left. Weak Ref handles show whether a target still lives, and Ticker reports its hooks through
 * counters owned by the test, which can be read after the component is gone.
 */
#include "tests/support/WorldTest.h"

namespace engine {
namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  int updates = 0;
  int* destroyedCount = nullptr;
  int* updateCount = nullptr;  // outlives the component
  Ref<SceneObject> alsoDestroy;  // destroyed from this one's OnDestroy
  // Tested on each update; once the target is gone the Ref reads as none and the request is not
  // repeated.
  Ref<SceneObject> destroyOnUpdate;
  SequenceHandle Begin() { return StartSequence(Tick()); }

 protected:
  void OnUpdate() override {
    ++updates;
    if (updateCount) ++*updateCount;
    if (destroyOnUpdate) GetWorld().Destroy(*destroyOnUpdate);
  }
  void OnDestroy() override {
    if (destroyedCount) ++*destroyedCount;
    if (alsoDestroy) GetWorld().Destroy(*alsoDestroy);
  }

 private:
  // The loop has no end of its own, so it stops only with its component. Waiting comes before
  // counting, so one Step after Begin gives a count of 1.
  Sequence Tick() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

class DestructionTest : public testing::WorldTest {};

TEST_F(DestructionTest, ADestroyedObjectStaysUntilTheEndOfTheFrame) {
  SceneObject& obj = Make("Crate");
  SceneObject& child = Make("Lid", &obj.GetTransform());
  Ticker& t = child.AddComponent<Ticker>();
  Ref<SceneObject> objRef(obj);
  Ref<Ticker> tickerRef(t);
  Step();
  t.Begin();
  Step();
  EXPECT_EQ(t.ticks, 1);

  W().Destroy(obj);
  // Still there for the rest of this frame, flagged for destruction.
  EXPECT_TRUE(objRef);
  EXPECT_TRUE(tickerRef);
  // Only the parent was passed to Destroy; the flag reaches down to its children.
  EXPECT_TRUE(child.IsDestroyPending());
  // A search by name already skips a flagged object, although handles to it still hold.
  EXPECT_EQ(W().Find("Crate"), nullptr);
  Step();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(tickerRef);
  EXPECT_EQ(W().Objects().size(), 0u);
  // The endless sequence on the child must have gone with it, or one would still be running here.
  EXPECT_EQ(W().Scheduler().RunningCount(), 0);
}

TEST_F(DestructionTest, TheTaggedSearchLeavesOutWhatIsDestroyedOrInactive) {
  SceneObject& kept = Make("Egg");
  SceneObject& broken = Make("Egg");
  SceneObject& hidden = Make("Egg");
  SceneObject& other = Make("Whisk");
  for (SceneObject* o : {&kept, &broken, &hidden}) o->SetTag("Pickable");
  other.SetTag("Tool");
  hidden.SetActive(false);
  W().Destroy(broken);
  // The caller's list is emptied first: a kept list never carries last time's finds.
  std::vector<SceneObject*> found{&other};
  W().FindAllWithTag("Pickable", found);
  EXPECT_EQ(found, std::vector<SceneObject*>{&kept});
  EXPECT_EQ(W().FindAllWithTag("Pickable"), found);
  // A tag that matches nothing must still empty the list, which holds the egg found before.
  W().FindAllWithTag("Nothing", found);
  EXPECT_TRUE(found.empty());
}

TEST_F(DestructionTest, DestroyAfterADelayCountsGameTime) {
  SceneObject& egg = Make("BrokenEgg");
  Ref<SceneObject> ref(egg);
  W().Destroy(egg, 1.0f);
  StepSeconds(0.9f);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(0.0f);
  StepSeconds(5.0f);  // paused: the delay stands still
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1.0f);
  // Only running time counts: 0.9 + 0.2 = 1.1 s passes the delay of 1 s, while the 5 s at scale
  // zero add nothing.
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(DestructionTest, AComponentDestroyedAloneLeavesItsObject) {
  SceneObject& obj = Make("Box");
  int destroyed = 0;
  Ticker& t = obj.AddComponent<Ticker>();
  t.destroyedCount = &destroyed;
  Ref<Ticker> ref(t);
  Step();
  W().Destroy(t);
  W().Destroy(t);  // twice is harmless
  Step();
  EXPECT_FALSE(ref);
  // Two requests in one frame must lead to a single OnDestroy.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(obj.GetComponent<Ticker>(), nullptr);
  EXPECT_EQ(W().Objects().size(), 1u);
}

TEST_F(DestructionTest, DestroyingFromOnDestroyAndDuringUpdatesIsSafe) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  int destroyed = 0;
  Ticker& ta = a.AddComponent<Ticker>();
  Ticker& tb = b.AddComponent<Ticker>();
  ta.destroyedCount = &destroyed;
  tb.destroyedCount = &destroyed;
  Ref<Ticker> rb(tb);
  ta.alsoDestroy = Ref<SceneObject>(b);
  Step();
  W().Destroy(a);
  Step();
  EXPECT_EQ(destroyed, 2) << "an object destroyed from OnDestroy goes in the same frame";
  EXPECT_FALSE(rb);
  EXPECT_EQ(W().Objects().size(), 0u);

  // An update that destroys an object later in the list: that one gets no further update.
  SceneObject& c = Make("C");
  // D is made after C so that C's update comes first and can stop D's in the same frame.
  SceneObject& d = Make("D");
  Ticker& tc = c.AddComponent<Ticker>();
  int dUpdates = 0;
  d.AddComponent<Ticker>().updateCount = &dUpdates;
  Step();
  EXPECT_EQ(dUpdates, 1);
  tc.destroyOnUpdate = Ref<SceneObject>(d);
  Step();
  EXPECT_EQ(dUpdates, 1);
  EXPECT_EQ(W().Objects().size(), 1u);
}

TEST_F(DestructionTest, RefsCompareAndConvert) {
  SceneObject& obj = Make("Thing");
  Ticker& t = obj.AddComponent<Ticker>();
  Ref<Component> asComponent = Ref<Ticker>(t);
  EXPECT_EQ(asComponent.As<Ticker>().Get(), &t);
  Ref<Ticker> none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  W().Destroy(obj);
  Step();
  // The handle converted to the base type follows the same component, so it empties with it, and
  // converting it back then gives none.
  EXPECT_TRUE(asComponent == nullptr);
  EXPECT_FALSE(asComponent.As<Ticker>());
}

}  // namespace
}  // namespace engine
