// A level at rest: with every body asleep and nothing moved, a step skips the contact walk and
// the placement checks. Whatever is changed while everything sleeps must still arrive: at the
// volumes, at the next ray, at the bodies.
#include <cmath>
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class RestingLevelTest : public PhysicsTest {
 public:  // for the cases' changes
  using PhysicsTest::Physics;

 protected:
  // A crate asleep on the ground at the origin and a static volume standing at `volumeX`.
  struct Scene {
    SceneObject* crate;
    SceneObject* volume;
    EventRecorder* seen;
  };
  Scene CrateAsleepByAVolume(float volumeX) {
    Ground();
    SceneObject& volume = Volume("Volume", {volumeX, 0.5f, 0}, Vec3(3));
    auto& seen = volume.AddComponent<EventRecorder>();
    SceneObject& crate = DynamicBox("Crate", {0, 0.5f, 0});
    RigidBody& body = *crate.GetComponent<RigidBody>();
    EXPECT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 5.0f));
    return {&crate, &volume, &seen};
  }
};

TEST_F(RestingLevelTest, AVolumeHearsASleepingBodyStayAndLeaveByEveryKindOfChange) {
  struct Case {
    const char* what;
    std::function<void(RestingLevelTest&, Scene&)> change;
  };
  const Case cases[] = {
      {"the volume shrunk to one side", [](RestingLevelTest&, Scene& s) {
         auto& box = *s.volume->GetComponent<BoxCollider>();
         box.SetSize(Vec3(0.2f));
         box.SetCentre(Vec3(0, 3, 0));
       }},
      {"the volume moved away", [](RestingLevelTest&, Scene& s) { s.volume->GetTransform().SetPosition({20, 0.5f, 0}); }},
      {"the volume disabled", [](RestingLevelTest&, Scene& s) { s.volume->GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"the crate put on a layer the volume's does not meet",
       [](RestingLevelTest& t, Scene& s) {
         const int apart = Layers::Define("Apart");
         t.Physics().SetLayerCollision(apart, Layers::kDefault, false);
         s.crate->SetLayer(apart);
       }},
      {"their layer kept from itself by the matrix",
       [](RestingLevelTest& t, Scene&) { t.Physics().SetLayerCollision(Layers::kDefault, Layers::kDefault, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s = CrateAsleepByAVolume(0.0f);
    EXPECT_EQ(s.seen->Count("enter:Crate"), 1);
    // Asleep inside, the crate is heard staying at every step.
    const int staysBefore = s.seen->Count("stay:Crate");
    Steps(10);
    EXPECT_EQ(s.seen->Count("stay:Crate"), staysBefore + 10);
    EXPECT_TRUE(s.crate->GetComponent<RigidBody>()->IsSleeping());
    c.change(*this, s);
    Steps(1);
    EXPECT_EQ(s.seen->Count("exit:Crate"), 1);
    const int staysAtExit = s.seen->Count("stay:Crate");
    Steps(5);
    EXPECT_EQ(s.seen->Count("stay:Crate"), staysAtExit);
    EXPECT_EQ(s.seen->Count("exit:Crate"), 1);
    for (SceneObject* o : W().RootObjects()) W().Destroy(*o);
    Steps(1);
    Layers::ResetForTests();
  }
}

TEST_F(RestingLevelTest, ASleepingBodyTeleportedIntoAVolumeEntersAndStaysWhenAsleepAgain) {
  const Scene s = CrateAsleepByAVolume(10.0f);
  SceneObject& crate = *s.crate;
  EventRecorder& seen = *s.seen;
  RigidBody& body = *crate.GetComponent<RigidBody>();
  Steps(10);
  EXPECT_TRUE(seen.events.empty());
  crate.GetTransform().SetPosition({10, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(seen.events, std::vector<std::string>{"enter:Crate"});
  ASSERT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 5.0f));
  const int stays = seen.Count("stay:Crate");
  Steps(10);
  EXPECT_EQ(seen.Count("stay:Crate"), stays + 10);
  crate.GetTransform().SetPosition({0, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(seen.Count("exit:Crate"), 1);
  EXPECT_EQ(seen.Count("enter:Crate"), 1);
}

TEST_F(RestingLevelTest, ChangesMadeWhileEverythingSleepsReachTheNextRayAndContact) {
  Ground();
  SceneObject& crate = DynamicBox("Crate", {0, 0.5f, 0});
  auto& felt = crate.AddComponent<EventRecorder>();
  SceneObject& shelf = StaticBox("Shelf", {4, 0.5f, 0}, Vec3(1));
  // A kinematic paddle never sleeps, but standing still it changes no contact.
  SceneObject& paddle = StaticBox("Paddle", {-3, 0.5f, 0}, Vec3(1));
  paddle.AddComponent<RigidBody>().SetKinematic(true);
  RigidBody& body = *crate.GetComponent<RigidBody>();
  ASSERT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 5.0f));
  Steps(10);
  felt.events.clear();
  auto topAt = [&](float x) {
    auto hit = Physics().Raycast({x, 10, 0}, {0, -1, 0}, 20.0f);
    return hit ? hit->point.y : -100.0f;
  };
  EXPECT_NEAR(topAt(4), 1.0f, 1e-3f);
  // Grown while everything sleeps: the next ray finds the new top.
  shelf.GetComponent<BoxCollider>()->SetSize(Vec3(1, 3, 1));
  Steps(1);
  EXPECT_NEAR(topAt(4), 2.0f, 1e-3f);
  // Put out of rays' reach by its layer.
  shelf.SetLayer(Layers::Define(PhysicsWorld::kIgnoreRaycastLayer));
  Steps(1);
  EXPECT_NEAR(topAt(4), 0.0f, 1e-3f);
  EXPECT_TRUE(felt.events.empty());
  // The paddle grown into the sleeping crate touches it.
  paddle.GetComponent<BoxCollider>()->SetSize(Vec3(5.4f, 1, 1));
  Steps(1);
  EXPECT_EQ(felt.Count("hit:Paddle"), 1);
}

// The block a crate sleeps on is reshaped: the crate must not stay asleep in the air or inside it.
TEST_F(RestingLevelTest, ASleepingCrateFeelsTheBlockUnderItReshaped) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider&)> change;
    float crateY;  // where the crate lies a second later
    const char* blockHears;
  };
  const Case cases[] = {
      {"grown taller under it", [](BoxCollider& b) { b.SetSize(Vec3(2, 2, 2)); }, 1.5f, nullptr},
      {"lowered by its centre", [](BoxCollider& b) { b.SetCentre(Vec3(0, -0.5f, 0)); }, 0.5f, nullptr},
      {"turned into a volume", [](BoxCollider& b) { b.SetTrigger(true); }, -2.5f, "enter:Crate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ground(-3.0f);
    SceneObject& block = StaticBox("Block", {0, 0, 0}, Vec3(2, 1, 2));
    auto& heard = block.AddComponent<EventRecorder>();
    SceneObject& crate = DynamicBox("Crate", {0, 1.0f, 0});
    RigidBody& body = *crate.GetComponent<RigidBody>();
    ASSERT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 5.0f));
    Steps(10);
    heard.events.clear();
    c.change(*block.GetComponent<BoxCollider>());
    StepSeconds(1.0f);
    EXPECT_NEAR(crate.GetTransform().Position().y, c.crateY, 0.05f);
    if (c.blockHears) {
      EXPECT_EQ(heard.Count(c.blockHears), 1);
    }
    for (SceneObject* o : W().RootObjects()) W().Destroy(*o);
    Steps(1);
  }
}

TEST_F(RestingLevelTest, ASizeLeftUndefinedWarnsOnceAndAFixedOneTakesPartAgain) {
  SceneObject& box = StaticBox("Box", {0, 0.5f, 0}, Vec3(1));
  Steps(2);
  log_.Clear();
  box.GetComponent<BoxCollider>()->SetSize(Vec3(std::nanf(""), 1, 1));
  Steps(10);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_FALSE(box.GetComponent<BoxCollider>()->IsInPhysicsWorld());
  EXPECT_FALSE(Physics().Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
  box.GetComponent<BoxCollider>()->SetSize(Vec3(1, 2, 1));
  Steps(1);
  auto hit = Physics().Raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
