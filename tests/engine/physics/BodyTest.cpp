// Rigid bodies: falling and resting, kinematic carrying and throwing, teleports, compound
// bodies and bad settings.
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, DroppedBoxComesToRestOnTheGround) {
  Ground();
  SceneObject& box = DynamicBox("Crate", {0, 3, 0});
  StepSeconds(3.0f);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(box.GetComponent<RigidBody>()->Velocity()), 0.05f);
  // Upright: a box that fell flat keeps its up axis.
  EXPECT_GT(box.GetTransform().Up().y, 0.99f);
}

TEST_F(BodyTest, KinematicBodyFollowsAMovingParentThenIsThrownForward) {
  Ground();
  SceneObject& hand = Make("Hand");
  hand.GetTransform().SetPosition({0, 1.5f, 0});
  SceneObject& item = DynamicBox("Wood", {0, 1.5f, 0}, Vec3(0.2f));
  auto& body = *item.GetComponent<RigidBody>();
  body.SetKinematic(true);
  item.GetTransform().SetParent(&hand.GetTransform(), true);
  item.GetTransform().SetLocalPosition({0, 0, 0.5f});

  for (int i = 0; i < 50; ++i) {
    hand.GetTransform().SetPosition({0.04f * static_cast<float>(i), 1.5f, 0});
    Steps(1);
  }
  // Held: no gravity, and the simulation sees it where the hand took it (a ray finds it there).
  const Vec3 held = item.GetTransform().Position();
  EXPECT_NEAR(held.x, 1.96f, 1e-4f);
  EXPECT_NEAR(held.y, 1.5f, 1e-4f);
  auto hit = Physics().Raycast(held + Vec3(0, 2, 0), {0, -1, 0}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &item);

  // Let go: it stays where it is and flies along the throw.
  item.GetTransform().SetParent(nullptr, true);
  body.SetKinematic(false);
  EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 1e-5f);
  body.AddImpulse(Vec3(0, 0, 1) * 2.0f);  // mass 1: 2 m/s forward at once
  EXPECT_NEAR(body.Velocity().z, 2.0f, 1e-4f);
  Steps(10);
  const Vec3 flown = item.GetTransform().Position();
  EXPECT_NEAR(flown.x, held.x, 0.01f);
  EXPECT_NEAR(flown.z - held.z, 0.4f, 0.03f);  // 0.2 s at 2 m/s
  EXPECT_LT(flown.y, held.y);                   // and falling
}

// A dough resting still on its board (kinematic from the start, a child of the board) is taken
// into the hand, its board replaced, then let go: it falls and lands like anything dropped.
TEST_F(BodyTest, AnItemBornKinematicUnderAParentLandsOnceLetGo) {
  struct Case {
    const char* name;
    bool bornKinematic;    // kinematic when the body joins the simulation
    bool boardReplaced;    // the station destroys the board while the item is held
  };
  const Case cases[] = {
      {"BornKinematic", true, false},
      {"BornKinematicBoardGone", true, true},
      {"BornDynamicBoardGone", false, true},
  };
  const int carried = Layers::Define("CarriedItem");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& ground = Ground();
    SceneObject& board = StaticBox("Board", {0, 1.0f, 0}, Vec3(0.6f, 0.06f, 0.8f));
    SceneObject& dough = Make("Dough", &board.GetTransform());
    dough.GetTransform().SetLocalPosition({0, 0.035f, 0});
    BoxCollider& shape = dough.AddComponent<BoxCollider>();
    shape.SetSize(Vec3(0.3f, 0.1f, 0.55f));
    shape.SetCentre(Vec3(0, 0.05f, 0));
    RigidBody& body = dough.AddComponent<RigidBody>();
    body.SetMass(0.4f);
    body.SetKinematic(c.bornKinematic);
    if (!c.bornKinematic) body.SetKinematic(true);
    Steps(5);
    EXPECT_NEAR(dough.GetTransform().Position().y, 1.035f, 1e-4f);  // held still on the board

    SceneObject& hand = Make("Hand");
    hand.GetTransform().SetPosition({2, 1.5f, 0});
    const int resting = dough.Layer();
    dough.SetLayer(carried);
    dough.GetTransform().SetParent(&hand.GetTransform(), true);
    dough.GetTransform().SetLocalPosition(Vec3(0));
    dough.GetTransform().SetLocalScale(Vec3(0.7f));
    body.SetKinematic(true);
    if (c.boardReplaced) W().Destroy(board);
    Steps(5);

    dough.GetTransform().SetParent(nullptr, true);
    dough.SetLayer(resting);
    dough.GetTransform().SetLocalScale(Vec3(1));
    body.SetKinematic(false);
    StepSeconds(2.0f);
    EXPECT_NEAR(dough.GetTransform().Position().y, 0.0f, 0.03f);
    EXPECT_NEAR(dough.GetTransform().Position().x, 2.0f, 0.05f);
    W().Destroy(dough);
    W().Destroy(hand);
    W().Destroy(ground);
    if (!c.boardReplaced) W().Destroy(board);
    Steps(1);
  }
}

// Taking something while the hand is full: the held item is let go at the hand (with a small
// throw), and the new one arrives in the hand on the same spot. The one let go falls out of the
// way; it is not shot off.
TEST_F(BodyTest, AnItemLetGoWhereTheNextIsTakenIsNotShotAway) {
  Ground();
  // The hand is held out low before the player's capsule, so a long item let go grazes it.
  SceneObject& player = Make("Player");
  player.GetTransform().SetPosition({0, 0, -0.45f});
  auto& mover = player.AddComponent<CharacterMover>();
  mover.SetHeight(1.8f);
  mover.SetRadius(0.35f);
  mover.SetCentre(Vec3(0, 0.9f, 0));
  SceneObject& hand = Make("Hand", &player.GetTransform());
  hand.GetTransform().SetPosition({0, 1.2f, 0});
  SceneObject& dough = DynamicBox("Dough", {0, 1.2f, 0}, Vec3(0.3f, 0.1f, 0.55f), 0.4f);
  auto& held = *dough.GetComponent<RigidBody>();
  held.SetKinematic(true);
  dough.GetTransform().SetParent(&hand.GetTransform(), true);
  dough.GetTransform().SetLocalScale(Vec3(0.7f));
  SceneObject& wood = DynamicBox("Wood", {0.6f, 0.09f, 0.5f}, Vec3(0.18f, 0.18f, 0.6f), 1.5f);
  Steps(20);

  dough.GetTransform().SetParent(nullptr, true);
  dough.GetTransform().SetLocalScale(Vec3(1));
  held.SetKinematic(false);
  held.AddImpulse(Vec3(0, 0, 0.8f));  // 2 m/s forward
  wood.GetTransform().SetParent(&hand.GetTransform(), true);
  wood.GetTransform().SetLocalPosition(Vec3(0));
  wood.GetTransform().SetLocalScale(Vec3(0.6f));
  wood.GetComponent<RigidBody>()->SetKinematic(true);
  float fastest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    fastest = std::max(fastest, glm::length(held.Velocity()));
  }
  EXPECT_LT(fastest, 6.0f);  // no faster than the throw and a fall from the hand
  EXPECT_NEAR(dough.GetTransform().Position().y, 0.05f, 0.05f);
  EXPECT_LT(glm::length(Vec2(dough.GetTransform().Position().x, dough.GetTransform().Position().z)), 1.5f);
}

TEST_F(BodyTest, ALightThinItemThrownWithASpinLandsNearWhereItFell) {
  Ground();
  // A flat dough of 0.4 kg let go 1 m up with the hand's throw and spin: the spin is capped, so
  // touching the ground turns it over instead of hurling it away.
  const Vec3 spins[] = {{1, 1, 1}, {-1, 0.5f, -1}, {0.2f, -1, 1}, {1, -1, -0.3f}};
  for (const Vec3& spin : spins) {
    SceneObject& dough = DynamicBox("Dough", {0, 1.0f, 0}, Vec3(0.3f, 0.1f, 0.55f), 0.4f);
    auto& body = *dough.GetComponent<RigidBody>();
    Steps(1);
    body.AddImpulse(Vec3(0, -0.3f, 0.8f));  // 2 m/s forward, a little down
    body.AddTorqueImpulse(spin);
    float fastest = 0.0f;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      fastest = std::max(fastest, glm::length(body.Velocity()));
      EXPECT_LE(glm::length(body.AngularVelocity()), body.MaxAngularVelocity() + 1e-3f);
    }
    EXPECT_LT(fastest, 6.0f);  // no faster than the throw and the fall
    const Vec3 at = dough.GetTransform().Position();
    EXPECT_LT(at.y, 0.4f);
    EXPECT_LT(glm::length(Vec2(at.x, at.z)), 2.0f) << at.x << ", " << at.z;
    W().Destroy(dough);
    Steps(1);
  }
}

TEST_F(BodyTest, AMovingKinematicBodyPushesWithItsSpeedButAJumpHasNone) {
  Ground();
  SceneObject& pusher = DynamicBox("Door", {-2, 0.5f, 0}, Vec3(0.5f, 1, 2));
  auto& door = *pusher.GetComponent<RigidBody>();
  door.SetKinematic(true);
  SceneObject& crate = DynamicBox("Crate", {0, 0.25f, 0}, Vec3(0.5f));
  Steps(10);
  for (int i = 0; i < 50; ++i) {
    pusher.GetTransform().SetPosition({-2.0f + 0.04f * static_cast<float>(i), 0.5f, 0});  // 2 m/s
    Steps(1);
  }
  EXPECT_NEAR(door.Velocity().x, 2.0f, 0.01f);
  EXPECT_GT(crate.GetTransform().Position().x, 0.3f);  // shoved along
  // Put somewhere else at once (a respawn): no speed to hit anything with.
  pusher.GetTransform().SetPosition({30, 0.5f, 30});
  Steps(1);
  EXPECT_LT(glm::length(door.Velocity()), 0.01f);
}

TEST_F(BodyTest, ImpulsesAreIgnoredWhileKinematic) {
  SceneObject& item = DynamicBox("Box", {0, 5, 0});
  auto& body = *item.GetComponent<RigidBody>();
  body.SetKinematic(true);
  body.AddImpulse({10, 0, 0});
  Steps(10);
  EXPECT_EQ(item.GetTransform().Position(), Vec3(0, 5, 0));
}

TEST_F(BodyTest, MovingADynamicBodyByItsTransformTeleportsIt) {
  Ground();
  SceneObject& box = DynamicBox("Crate", {0, 0.5f, 0});
  Steps(5);
  box.GetTransform().SetPosition({10, 0.5f, 10});
  Steps(5);
  EXPECT_NEAR(box.GetTransform().Position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(box.GetTransform().Position().z, 10.0f, 1e-3f);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(BodyTest, MovingAStaticColliderByItsTransformMovesIt) {
  SceneObject& wall = StaticBox("Wall", {0, 0, 5}, Vec3(1));
  Steps(1);
  wall.GetTransform().SetPosition({3, 0, 5});
  Steps(1);
  EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
  auto hit = Physics().Raycast({3, 0, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(BodyTest, CollidersOnChildrenMoveWithTheBodyAndAreToldApart) {
  Ground();
  SceneObject& cart = DynamicBox("Cart", {0, 2, 0}, Vec3(1, 0.2f, 1));
  SceneObject& mast = Make("Mast", &cart.GetTransform());
  mast.GetTransform().SetLocalPosition({0, 0.6f, 0});
  mast.AddComponent<BoxCollider>().SetSize(Vec3(0.2f, 1.0f, 0.2f));
  StepSeconds(2.0f);
  EXPECT_NEAR(cart.GetTransform().Position().y, 0.1f, 0.03f);
  auto top = Physics().Raycast({0, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->object, &mast);
  auto side = Physics().Raycast({0.3f, 5, 0.3f}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->object, &cart);
  EXPECT_EQ(side->collider->AttachedRigidBody(), cart.GetComponent<RigidBody>());
  EXPECT_EQ(top->collider->AttachedRigidBody(), cart.GetComponent<RigidBody>());
}

TEST_F(BodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
  SceneObject& box = DynamicBox("Crate", {0, 5, 0});
  Steps(1);
  W().Destroy(*box.GetComponent<RigidBody>());
  Steps(30);
  EXPECT_GT(box.GetTransform().Position().y, 4.9f);
  EXPECT_TRUE(Physics().Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
}

TEST_F(BodyTest, BadShapesAreReportedByNameAndLeftOut) {
  struct Case {
    const char* name;
    void (*build)(SceneObject&);
  };
  const Case cases[] = {
      {"ZeroBox", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(Vec3(1, 0, 1)); }},
      {"NegativeSphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(-1.0f); }},
      {"FlatCapsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>().SetRadius(0.0f); }},
      {"ZeroScale", [](SceneObject& o) {
         o.GetTransform().SetLocalScale(Vec3(1, 0, 1));
         o.AddComponent<BoxCollider>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    SceneObject& o = Make(c.name);
    c.build(o);
    o.AddComponent<RigidBody>();
    Steps(2);
    EXPECT_TRUE(log_.Contains(c.name, LogLevel::Warning));
    EXPECT_FALSE(Physics().Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
    W().Destroy(o);
    Steps(1);
  }
}

TEST_F(BodyTest, EditedSizeAndScaleRebuildTheShape) {
  SceneObject& box = StaticBox("Box", {0, 0, 0}, Vec3(1));
  Steps(1);
  box.GetComponent<BoxCollider>()->SetSize(Vec3(4, 1, 1));
  Steps(1);
  EXPECT_TRUE(Physics().Raycast({1.8f, 5, 0}, {0, -1, 0}, 10.0f));
  box.GetTransform().SetLocalScale(Vec3(0.5f));
  Steps(1);
  EXPECT_FALSE(Physics().Raycast({1.8f, 5, 0}, {0, -1, 0}, 10.0f));
  auto hit = Physics().Raycast({0.9f, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.25f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
