// Trigger enter, stay and exit; collision begin with the impact speed; objects destroyed or
// disabled while events are due.
#include "engine/scene/Registry.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Tests here place a volume or ground, attach an EventRecorder to the objects of interest, step
// the world a fixed number of times and then compare the recorded strings and collisions.
// Recorders go on before the first step that matters, as they keep just what reaches them.
class EventTest : public PhysicsTest {
 protected:
  // A weightless ball that glides along +x through whatever is there.
  SceneObject& Glider(std::string name, const Vec3& start, float speed) {
    SceneObject& b = Ball(std::move(name), start, 0.25f);
    auto& body = *b.GetComponent<RigidBody>();
    // Without gravity the path stays on the x axis, so the step at which an overlap starts or ends
    // follows from start and speed alone.
    body.SetUseGravity(false);
    body.SetVelocity({speed, 0, 0});
    return b;
  }
};

TEST_F(EventTest, VolumeReportsEnterEachStayAndExitOfABodyPassingThrough) {
  // The volume reaches 0.5 from its centre and the ball 0.25, so they overlap from x = -0.75 to
  // 0.75. Sixty steps of 0.1 carry the ball from -2 to about 4, well clear of the far side.
  SceneObject& volume = Volume("Volume", {0, 0, 0}, Vec3(1));
  auto& seen = volume.AddComponent<EventRecorder>();
  SceneObject& ball = Glider("Ball", {-2, 0, 0}, 5.0f);  // 0.1 per step
  auto& felt = ball.AddComponent<EventRecorder>();
  Steps(60);

  ASSERT_FALSE(seen.events.empty());
  EXPECT_EQ(seen.events.front(), "enter:Ball");
  EXPECT_EQ(seen.events.back(), "exit:Ball");
  EXPECT_EQ(seen.Count("enter:Ball"), 1);
  EXPECT_EQ(seen.Count("exit:Ball"), 1);
  // Overlapping while the ball's centre crosses 1.5 units of x: about 15 steps, one stay each
  // after the enter.
  EXPECT_NEAR(seen.Count("stay:Ball"), 14, 2);
  EXPECT_EQ(felt.events.front(), "enter:Volume");  // the other side hears it too
  EXPECT_EQ(felt.Count("exit:Volume"), 1);
}

TEST_F(EventTest, EventsReachTheBodysObjectOnceAndTheColliderChild) {
  SceneObject& volume = Volume("Volume", {0, 0, 0}, Vec3(1));
  SceneObject& cart = Make("Cart");
  cart.GetTransform().SetPosition({-2, 0, 0});
  auto& body = cart.AddComponent<RigidBody>();
  body.SetUseGravity(false);
  // The collider sits on the child while the body sits on the parent, so one overlap has two
  // objects to tell: the body's and the collider's own.
  SceneObject& wheel = Make("Wheel", &cart.GetTransform());
  wheel.AddComponent<SphereCollider>().SetRadius(0.25f);
  auto& onCart = cart.AddComponent<EventRecorder>();
  auto& onWheel = wheel.AddComponent<EventRecorder>();
  Steps(1);
  body.SetVelocity({5, 0, 0});
  // Fifteen steps of 0.1 bring the wheel from x = -2 to about -0.5, past the first touch at -0.75
  // but still inside, so an enter is due and no exit.
  Steps(15);
  EXPECT_EQ(onCart.Count("enter:Volume"), 1);
  EXPECT_EQ(onWheel.Count("enter:Volume"), 1);
  (void)volume;
}

TEST_F(EventTest, ObjectDestroyedInsideAVolumeGetsNoFurtherEvents) {
  SceneObject& volume = Volume("Volume", {0, 0, 0}, Vec3(2));
  auto& seen = volume.AddComponent<EventRecorder>();
  SceneObject& ball = Glider("Ball", {0, 0, 0}, 0.0f);
  // The ball starts inside: the first step gives the enter and the next two give one stay each.
  Steps(3);
  EXPECT_EQ(seen.Count("enter:Ball"), 1);
  EXPECT_EQ(seen.Count("stay:Ball"), 2);
  W().Destroy(ball);
  Steps(5);
  EXPECT_EQ(seen.Count("stay:Ball"), 2);
  EXPECT_EQ(seen.Count("exit:Ball"), 0);  // nothing left to hand over
}

TEST_F(EventTest, DestroyingTheOtherInAnEnterHandlerIsSafe) {
  SceneObject& volume = Volume("Bed", {0, 0, 0}, Vec3(2));
  auto& seen = volume.AddComponent<EventRecorder>();
  seen.destroyOtherOnEnter = true;
  SceneObject& box = Glider("Box", {0, 0, 0}, 0.0f);
  std::vector<std::string> boxSide;
  // The box's recorder dies with the box, so its events are also written to a vector owned by the
  // test, which can still be read afterwards.
  box.AddComponent<EventRecorder>().outliving = &boxSide;
  Steps(3);
  // Comparing the whole list shows that no stay or exit for the destroyed box follows in the later
  // steps.
  EXPECT_EQ(seen.events, (std::vector<std::string>{"enter:Box"}));
  // The box hears the enter only if its turn came before the bed's; never anything after.
  EXPECT_LE(boxSide.size(), 1u);
  EXPECT_EQ(std::count(boxSide.begin(), boxSide.end(), "stay:Bed"), 0);
  EXPECT_EQ(W().Find("Box"), nullptr);
}

TEST_F(EventTest, ColliderDisabledInsideGetsAnExitAndNoMoreStays) {
  SceneObject& volume = Volume("Volume", {0, 0, 0}, Vec3(2));
  auto& seen = volume.AddComponent<EventRecorder>();
  SceneObject& ball = Glider("Ball", {0, 0, 0}, 0.0f);
  Steps(3);
  // Unlike destroying the object, disabling its collider leaves something to report, so the volume
  // does get an exit.
  ball.GetComponent<SphereCollider>()->SetEnabled(false);
  Steps(3);
  EXPECT_EQ(seen.Count("exit:Ball"), 1);
  EXPECT_EQ(seen.Count("stay:Ball"), 2);
  ball.GetComponent<SphereCollider>()->SetEnabled(true);
  Steps(2);
  // The ball never moved: switching the collider back on counts as a fresh overlap and so a second
  // enter.
  EXPECT_EQ(seen.Count("enter:Ball"), 2);
}

TEST_F(EventTest, CollisionBeginReportsTheImpactSpeedOncePerContact) {
  Ground();
  // The drop is measured from the ball's lowest point: 2.25 less the radius of 0.25 leaves 2 m.
  SceneObject& ball = Ball("Egg", {0, 2.25f, 0}, 0.25f);  // falls 2 m onto the ground
  auto& egg = ball.AddComponent<EventRecorder>();
  auto& ground = W().Find("Ground")->AddComponent<EventRecorder>();
  StepSeconds(2.0f, kStep);
  ASSERT_EQ(egg.collisions.size(), 1u);  // resting on the ground is not a new contact each step
  const float expected = std::sqrt(2.0f * 9.81f * 2.0f);  // 6.26 m/s
  EXPECT_NEAR(glm::length(egg.collisions[0].relativeVelocity), expected, 0.35f);
  // The relative velocity is the other side's speed as seen by the receiver: still ground minus a
  // ball falling at -6.26 gives about +6.26 for the egg, and the ground gets the opposite sign.
  EXPECT_GT(egg.collisions[0].relativeVelocity.y, 0.0f);  // the ground comes up at the egg
  EXPECT_EQ(egg.collisions[0].object->Name(), "Ground");
  // The ground has a collider but no rigid body, so the egg's record holds null there, while the
  // ground's record points to the ball's body.
  EXPECT_EQ(egg.collisions[0].rigidBody, nullptr);
  // The normal points towards the receiver, up for the egg and down for the ground.
  EXPECT_GT(egg.collisions[0].normal.y, 0.9f);
  ASSERT_EQ(ground.collisions.size(), 1u);
  EXPECT_EQ(ground.collisions[0].rigidBody, ball.GetComponent<RigidBody>());
  EXPECT_LT(ground.collisions[0].relativeVelocity.y, 0.0f);
  EXPECT_LT(ground.collisions[0].normal.y, -0.9f);

  // Thrown up and landing again is a second contact.
  ball.GetComponent<RigidBody>()->AddImpulse({0, 4, 0});
  StepSeconds(2.0f, kStep);
  EXPECT_EQ(egg.collisions.size(), 2u);
}

TEST_F(EventTest, CarriedKinematicBodyWalkedIntoAVolumeIsNoticed) {
  SceneObject& furnace = Volume("Furnace", {0, 1, 3}, Vec3(1));
  auto& seen = furnace.AddComponent<EventRecorder>();
  SceneObject& wood = DynamicBox("Wood", {0, 1, 0}, Vec3(0.3f));
  wood.GetComponent<RigidBody>()->SetKinematic(true);
  // The wood moves by its transform alone, from z = 0 to 3.9 in steps of 0.1. With half sizes of
  // 0.5 and 0.15 it overlaps the furnace between z = 2.35 and 3.65, so the last positions lie
  // beyond it and the exit is due too.
  for (int i = 0; i < 40; ++i) {
    wood.GetTransform().SetPosition({0, 1, 0.1f * static_cast<float>(i)});
    Steps(1);
  }
  EXPECT_EQ(seen.Count("enter:Wood"), 1);
  EXPECT_EQ(seen.Count("exit:Wood"), 1);
}

TEST_F(EventTest, ReloadingASceneMidContactStartsClean) {
  Scenes::Register(77, "PhysicsYard", [](World& w) {
    SceneObject& ground = w.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize(Vec3(20, 1, 20));
    ground.AddComponent<EventRecorder>();
    SceneObject& bed = w.CreateObject("Bed");
    bed.GetTransform().SetPosition({0, 0.5f, 0});
    bed.AddComponent<BoxCollider>().SetTrigger(true);
    bed.AddComponent<EventRecorder>();
    SceneObject& box = w.CreateObject("Box");
    box.GetTransform().SetPosition({0, 2, 0});
    box.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
    box.AddComponent<RigidBody>();
  });
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    ASSERT_TRUE(W().LoadSceneNow(77));
    StepSeconds(1.5f, kStep);
    // Looked up again after each load, since the scene's objects are built anew and references
    // from the earlier load would dangle.
    auto& ground = *W().Find("Ground")->GetComponent<EventRecorder>();
    auto& bed = *W().Find("Bed")->GetComponent<EventRecorder>();
    EXPECT_EQ(ground.Count("hit:Box"), 1);  // each load lands once, nothing carried over
    EXPECT_EQ(bed.Count("enter:Box"), 1);
    // The box comes to rest inside the bed's volume, so no exit is due; one here would come from
    // the earlier load's contact.
    EXPECT_EQ(bed.Count("exit:Box"), 0);
    EXPECT_NEAR(W().Find("Box")->GetTransform().Position().y, 0.25f, 0.03f);
  }
  // Ground, bed and box make three colliders and the box has the one body. Leftovers from the
  // first load would raise these counts.
  EXPECT_EQ(Physics().ColliderCount(), 3);
  EXPECT_EQ(Physics().BodyCount(), 1);
}

TEST_F(EventTest, LayerMatrixKeepsLayersApart) {
  const int carried = Layers::Define("CarriedItem");
  Physics().SetLayerCollision(carried, Layers::kDefault, false);
  // Read with the layers swapped: the setting holds for the pair, whichever is named first.
  EXPECT_FALSE(Physics().GetLayerCollision(Layers::kDefault, carried));
  Ground();
  SceneObject& held = Ball("Held", {0, 1, 0});
  held.SetLayer(carried);
  SceneObject& volume = Volume("Volume", {0, 1, 0}, Vec3(1));
  auto& seen = volume.AddComponent<EventRecorder>();
  StepSeconds(1.0f, kStep);
  EXPECT_LT(held.GetTransform().Position().y, -0.5f);  // fell through the ground
  EXPECT_TRUE(seen.events.empty());
  Physics().SetLayerCollision(carried, Layers::kDefault, true);
  held.GetTransform().SetPosition({0, 1, 0});
  // The fall has built up speed, and moving the transform is not relied on to clear it, so the
  // second drop starts from rest.
  held.GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
  StepSeconds(1.0f, kStep);
  EXPECT_NEAR(held.GetTransform().Position().y, 0.25f, 0.03f);
  EXPECT_EQ(seen.Count("enter:Held"), 1);
}

}  // namespace
}  // namespace engine::testing
