// Only what changed is pushed into the simulation before a step: every way a placement or a
// shape can change must still reach it, and what stands still must stay where it is.
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class PlacementSyncTest : public PhysicsTest {
 public:  // for the cases' builders
  using PhysicsTest::Make;
  using PhysicsTest::StaticBox;
};

// A unit box found by a downward ray over (x, z) from 10 m up, or nothing.
std::optional<float> TopUnder(PhysicsWorld& physics, float x, float z) {
  auto hit = physics.Raycast({x, 10, z}, {0, -1, 0}, 20.0f);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

TEST_F(PlacementSyncTest, EveryKindOfMoveReachesTheNextRay) {
  struct Case {
    const char* what;
    // Builds under `holder` (an empty object at the origin) a static collider found at x = 0
    // and returns the change to make after the first steps.
    std::function<std::function<void()>(PlacementSyncTest&, SceneObject& holder)> build;
    float xAfter;    // where the top of the shape is found after the change
    float topAfter;  // ... and at what height
    bool goneFromStart;
  };
  const Case cases[] = {
      {"moved by its own position",
       [](PlacementSyncTest& t, SceneObject& holder) {
         SceneObject& box = t.StaticBox("Box", {0, 0, 0}, Vec3(1));
         box.GetTransform().SetParent(&holder.GetTransform());
         return std::function<void()>([&box] { box.GetTransform().SetPosition({4, 0, 0}); });
       },
       4.0f, 0.5f, true},
      {"carried by a moved parent",
       [](PlacementSyncTest& t, SceneObject& holder) {
         SceneObject& box = t.Make("Box", &holder.GetTransform());
         box.AddComponent<BoxCollider>();
         return std::function<void()>([&holder] { holder.GetTransform().SetLocalPosition({4, 0, 0}); });
       },
       4.0f, 0.5f, true},
      {"carried by a grandparent turned about a point",
       [](PlacementSyncTest& t, SceneObject& holder) {
         SceneObject& arm = t.Make("Arm", &holder.GetTransform());
         SceneObject& box = t.Make("Box", &arm.GetTransform());
         box.AddComponent<BoxCollider>();
         return std::function<void()>([&holder] { holder.GetTransform().RotateAround({2, 0, 0}, {0, 1, 0}, 180.0f); });
       },
       4.0f, 0.5f, true},
      {"re-parented onto an object elsewhere, keeping its local place",
       [](PlacementSyncTest& t, SceneObject& holder) {
         SceneObject& box = t.Make("Box", &holder.GetTransform());
         box.AddComponent<BoxCollider>();
         SceneObject& shelf = t.Make("Shelf");
         shelf.GetTransform().SetPosition({4, 1, 0});
         return std::function<void()>([&box, &shelf] { box.GetTransform().SetParent(&shelf.GetTransform(), false); });
       },
       4.0f, 1.5f, true},
      {"grown by its parent's scale",
       [](PlacementSyncTest& t, SceneObject& holder) {
         SceneObject& box = t.Make("Box", &holder.GetTransform());
         box.AddComponent<BoxCollider>();
         return std::function<void()>([&holder] { holder.GetTransform().SetLocalScale(Vec3(4)); });
       },
       1.8f, 2.0f, false},
      {"a long bar turned by its local angles",
       [](PlacementSyncTest& t, SceneObject& holder) {
         SceneObject& bar = t.Make("Bar", &holder.GetTransform());
         bar.AddComponent<BoxCollider>().SetSize(Vec3(1, 1, 8));
         return std::function<void()>([&bar] { bar.GetTransform().SetLocalEulerAngles({0, 90, 0}); });
       },
       3.5f, 0.5f, false},
      {"resized",
       [](PlacementSyncTest& t, SceneObject& holder) {
         SceneObject& box = t.Make("Box", &holder.GetTransform());
         auto& collider = box.AddComponent<BoxCollider>();
         return std::function<void()>([&collider] { collider.SetSize(Vec3(8, 3, 1)); });
       },
       3.5f, 1.5f, false},
      {"its centre shifted",
       [](PlacementSyncTest& t, SceneObject& holder) {
         SceneObject& box = t.Make("Box", &holder.GetTransform());
         auto& collider = box.AddComponent<BoxCollider>();
         return std::function<void()>([&collider] { collider.SetCentre(Vec3(4, 0, 0)); });
       },
       4.0f, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& holder = Make("Holder");
    const std::function<void()> change = c.build(*this, holder);
    Steps(3);
    ASSERT_TRUE(TopUnder(Physics(), 0, 0));
    change();
    Steps(1);
    const auto after = TopUnder(Physics(), c.xAfter, 0);
    ASSERT_TRUE(after);
    EXPECT_NEAR(*after, c.topAfter, 1e-3f);
    EXPECT_EQ(TopUnder(Physics(), 0, 0).has_value(), !c.goneFromStart);
    // Many steps with nothing changing leave it where the change put it.
    Steps(20);
    EXPECT_TRUE(TopUnder(Physics(), c.xAfter, 0));
    for (SceneObject* o : W().RootObjects()) W().Destroy(*o);
    Steps(1);
    EXPECT_FALSE(TopUnder(Physics(), c.xAfter, 0));
  }
}

TEST_F(PlacementSyncTest, ABodyAsleepIsWokenByAMoveAndSleepsAgainWhereItLands) {
  Ground();
  SceneObject& crate = DynamicBox("Crate", {0, 0.5f, 0});
  RigidBody& body = *crate.GetComponent<RigidBody>();
  ASSERT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 5.0f));
  // Asleep it writes nothing back; a move by its transform still reaches the simulation.
  crate.GetTransform().SetPosition({6, 3, 0});
  Steps(1);
  EXPECT_FALSE(body.IsSleeping());
  ASSERT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 5.0f));
  EXPECT_NEAR(crate.GetTransform().Position().x, 6.0f, 1e-3f);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
  auto top = TopUnder(Physics(), 6, 0);
  ASSERT_TRUE(top);
  EXPECT_NEAR(*top, 1.0f, 0.03f);
  // Woken by hand, it is pushed and lands somewhere else.
  body.WakeUp();
  body.AddImpulse({0, 4, 3});
  Steps(1);
  EXPECT_FALSE(body.IsSleeping());
  ASSERT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 8.0f));
  EXPECT_GT(crate.GetTransform().Position().z, 1.0f);
  EXPECT_TRUE(TopUnder(Physics(), crate.GetTransform().Position().x, crate.GetTransform().Position().z));
}

TEST_F(PlacementSyncTest, AKinematicBodyOnAMovingParentPushesAndStopsWhenTheParentStops) {
  Ground();
  SceneObject& hand = Make("Hand");
  hand.GetTransform().SetPosition({-3, 0.5f, 0});
  SceneObject& paddle = StaticBox("Paddle", {0, 0, 0}, Vec3(0.5f, 1, 2));
  paddle.GetTransform().SetParent(&hand.GetTransform(), false);
  paddle.AddComponent<RigidBody>().SetKinematic(true);
  SceneObject& ball = Ball("Ball", {0, 0.25f, 0});
  StepSeconds(1.0f);
  for (int i = 0; i < 60; ++i) {
    hand.GetTransform().Translate({0.05f, 0, 0}, Space::World);
    Steps(1);
  }
  EXPECT_NEAR(paddle.GetTransform().Position().x, 0.0f, 1e-4f);
  // Pushed ahead of the paddle's face (x = 0.25), never left inside it.
  EXPECT_GT(ball.GetTransform().Position().x, 0.45f);
  StepSeconds(2.0f);
  EXPECT_NEAR(paddle.GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_GT(ball.GetTransform().Position().x, 0.45f);
}

}  // namespace
}  // namespace engine::testing
