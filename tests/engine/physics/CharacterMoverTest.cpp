// The player's capsule: walking speed, walls, ledges, steps, slopes, grounded flag, thin walls
// at run speed, and what it must not push or bump into.
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

constexpr float kRun = 6.0f;

class CharacterMoverTest : public PhysicsTest {
 protected:
  // A player standing with its feet at `feet` (the capsule's middle is 1 unit above).
  CharacterMover& Player(const Vec3& feet) {
    SceneObject& p = Make("Player");
    p.GetTransform().SetPosition(feet);
    auto& mover = p.AddComponent<CharacterMover>();
    mover.SetCentre(Vec3(0, 1, 0));
    return mover;
  }
  // Walks for `seconds` of 60 Hz frames, calling SimpleMove every frame as the player does.
  void Walk(CharacterMover& mover, const Vec3& velocity, float seconds, float dt = kFrame) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      W().Frame(dt);
      mover.SimpleMove(velocity);
      maxZ_ = std::max(maxZ_, Feet(mover).z);
    }
  }
  static Vec3 Feet(const CharacterMover& m) { return m.GetTransform().Position(); }
  float maxZ_ = -1e9f;
};

TEST_F(CharacterMoverTest, WalksAtTheAskedSpeedOnFlatGroundAndStaysGrounded) {
  Ground();
  auto& mover = Player({0, 0, 0});
  Walk(mover, {0, 0, 0}, 0.2f);
  EXPECT_TRUE(mover.IsGrounded());
  const Vec3 start = Feet(mover);
  Walk(mover, {0, 0, kRun}, 1.0f);
  const Vec3 end = Feet(mover);
  EXPECT_NEAR(end.z - start.z, 6.0f, 0.05f);
  EXPECT_NEAR(end.x, 0.0f, 1e-3f);
  EXPECT_NEAR(end.y, 0.0f, 0.03f);  // neither sinking nor floating
  EXPECT_TRUE(mover.IsGrounded());
  EXPECT_NEAR(mover.Velocity().z, kRun, 0.1f);
  // The vertical part of the asked velocity is ignored.
  Walk(mover, {0, 20, 0}, 0.5f);
  EXPECT_NEAR(Feet(mover).y, 0.0f, 0.03f);
}

TEST_F(CharacterMoverTest, StopsAtAWallAndSlidesAlongIt) {
  Ground();
  StaticBox("Wall", {0, 1, 3}, Vec3(20, 2, 1));  // its near face at z = 2.5
  auto& mover = Player({0, 0, 0});
  Walk(mover, {0, 0, kRun}, 1.0f);
  EXPECT_NEAR(Feet(mover).z, 2.5f - 0.5f, 0.05f);
  EXPECT_TRUE(mover.LastFlags() & CharacterMover::kSides);
  EXPECT_NEAR(Feet(mover).x, 0.0f, 1e-3f);
  // Pushing diagonally into it keeps the along-the-wall part of the motion.
  const Vec3 before = Feet(mover);
  Walk(mover, glm::normalize(Vec3(1, 0, 1)) * kRun, 1.0f);
  EXPECT_NEAR(Feet(mover).x - before.x, kRun * 0.7071f, 0.15f);
  EXPECT_LE(Feet(mover).z, 2.0f + 1e-3f);
  EXPECT_TRUE(mover.IsGrounded());
}

TEST_F(CharacterMoverTest, DoesNotPassThroughAThinWallAtRunSpeed) {
  struct Case {
    const char* what;
    float frame;
  };
  for (const Case& c : {Case{"60 fps", 1.0f / 60.0f}, Case{"slow frames", 0.25f}}) {
    SCOPED_TRACE(c.what);
    world_ = std::make_unique<World>();
    maxZ_ = -1e9f;
    Ground();
    StaticBox("Sheet", {0, 1, 2}, Vec3(10, 2, 0.02f));
    auto& mover = Player({0, 0, 0});
    Walk(mover, {0, 0, kRun}, 3.0f, c.frame);
    EXPECT_LT(maxZ_, 2.0f - 0.5f + 0.01f);
    EXPECT_LT(Feet(mover).z, 1.5f);
  }
}

TEST_F(CharacterMoverTest, FallsUnderGravityOffALedgeAndLandsBelow) {
  Ground();
  StaticBox("Platform", {0, 1, 0}, Vec3(4, 2, 4));  // top at y = 2, edge at z = 2
  auto& mover = Player({0, 2, 0});
  Walk(mover, {0, 0, 0}, 0.1f);
  ASSERT_TRUE(mover.IsGrounded());
  ASSERT_NEAR(Feet(mover).y, 2.0f, 0.03f);
  Walk(mover, {0, 0, kRun}, 0.5f);  // 3 m: 0.5 m past the edge (the capsule's radius)
  // Off the edge: falling, not grounded, and not snapped down 2 m at once.
  Walk(mover, {0, 0, kRun}, 0.15f);
  EXPECT_FALSE(mover.IsGrounded());
  EXPECT_LT(Feet(mover).y, 2.0f);
  EXPECT_GT(Feet(mover).y, 1.5f);
  Walk(mover, {0, 0, 0}, 1.0f);
  EXPECT_TRUE(mover.IsGrounded());
  EXPECT_NEAR(Feet(mover).y, 0.0f, 0.03f);
}

TEST_F(CharacterMoverTest, ReportsGroundedOnlyWhenStandingOnSomething) {
  Ground();
  auto& mover = Player({0, 3, 0});
  Walk(mover, {0, 0, 0}, 0.1f);
  EXPECT_FALSE(mover.IsGrounded());
  const float high = Feet(mover).y;
  Walk(mover, {0, 0, 0}, 0.2f);
  EXPECT_LT(Feet(mover).y, high - 0.1f);  // falling faster and faster
  Walk(mover, {0, 0, 0}, 1.0f);
  EXPECT_TRUE(mover.IsGrounded());
  EXPECT_TRUE(mover.LastFlags() & CharacterMover::kBelow);
}

TEST_F(CharacterMoverTest, ClimbsStepsUpToItsStepOffsetOnly) {
  Ground();
  StaticBox("Kerb", {0, 0.125f, 3}, Vec3(4, 0.25f, 2));   // 0.25 high: walked onto
  StaticBox("Crate", {6, 0.3f, 3}, Vec3(4, 0.6f, 2));     // 0.6 high: a wall
  auto& low = Player({0, 0, 0});
  Walk(low, {0, 0, kRun}, 0.5f);  // to the middle of the kerb
  EXPECT_NEAR(Feet(low).y, 0.25f, 0.03f);
  EXPECT_GT(Feet(low).z, 2.8f);
  EXPECT_TRUE(low.IsGrounded());
  Walk(low, {0, 0, kRun}, 0.5f);  // and down its far side without hanging on the edge
  EXPECT_NEAR(Feet(low).y, 0.0f, 0.03f);
  EXPECT_GT(Feet(low).z, 5.5f);
  EXPECT_TRUE(low.IsGrounded());

  low.GetTransform().SetPosition({6, 0, 0});
  Walk(low, {0, 0, kRun}, 0.8f);
  EXPECT_NEAR(Feet(low).y, 0.0f, 0.03f);
  EXPECT_NEAR(Feet(low).z, 2.0f - 0.5f, 0.05f);
}

TEST_F(CharacterMoverTest, WalksUpGentleSlopesButNotSteepOnes) {
  Ground();
  auto ramp = [&](const char* name, float x, float degrees) {
    SceneObject& r = StaticBox(name, {x, 0, 6}, Vec3(3, 0.2f, 8));
    r.GetTransform().SetRotation(math::AngleAxis(-degrees, math::kRight));  // rises towards +z
  };
  ramp("Gentle", 0, 20);
  ramp("Steep", 10, 60);
  // The ramps leave the ground near z = 5.7 and the 20 degree one tops out near z = 9.8.
  auto& mover = Player({0, 0, 0});
  Walk(mover, {0, 0, kRun}, 1.5f);
  EXPECT_GT(Feet(mover).z, 8.5f);
  EXPECT_GT(Feet(mover).y, 1.0f);
  EXPECT_TRUE(mover.IsGrounded());

  mover.GetTransform().SetPosition({10, 0, 0});
  Walk(mover, {0, 0, kRun}, 1.5f);
  EXPECT_LT(Feet(mover).y, 0.6f);  // no higher than a step's worth up the 60 degree face
  EXPECT_LT(Feet(mover).z, 6.0f);
}

TEST_F(CharacterMoverTest, PushesNoBodyAndIgnoresWhatItCarries) {
  Ground();
  SceneObject& crate = DynamicBox("Crate", {0, 0.5f, 3}, Vec3(1), 5.0f);
  auto& mover = Player({0, 0, 0});
  SceneObject& held = DynamicBox("Held", {0, 1.5f, 0.6f}, Vec3(0.3f));
  held.GetComponent<RigidBody>()->SetKinematic(true);
  held.GetTransform().SetParent(&mover.GetTransform(), true);
  Steps(5);
  const Vec3 crateAt = crate.GetTransform().Position();
  Walk(mover, {0, 0, kRun}, 1.0f);
  StepSeconds(0.5f);
  EXPECT_NEAR(glm::distance(crate.GetTransform().Position(), crateAt), 0.0f, 0.02f);
  // Stopped by the crate itself, not by the object in its own hands.
  EXPECT_NEAR(Feet(mover).z, 2.5f - 0.5f, 0.06f);
}

TEST_F(CharacterMoverTest, DisabledMoverLeavesTheTransformToOthers) {
  Ground();
  auto& mover = Player({0, 0, 0});
  Walk(mover, {0, 0, 0}, 0.1f);
  mover.SetEnabled(false);
  mover.GetTransform().SetPosition({20, 0, 20});  // a respawn
  EXPECT_EQ(mover.Move({5, 0, 0}), CharacterMover::kNone);
  Walk(mover, {kRun, 0, 0}, 0.2f);
  EXPECT_EQ(Feet(mover), Vec3(20, 0, 20));
  EXPECT_FALSE(Physics().Raycast({20, 5, 20}, {0, -1, 0}, 3.0f));  // its capsule is out of the world
  mover.SetEnabled(true);
  Walk(mover, {0, 0, kRun}, 0.5f);
  EXPECT_NEAR(Feet(mover).x, 20.0f, 1e-3f);
  EXPECT_NEAR(Feet(mover).z, 23.0f, 0.1f);
  auto hit = Physics().Raycast(Feet(mover) + Vec3(0, 5, 0), {0, -1, 0}, 6.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &mover);
}

TEST_F(CharacterMoverTest, TriggerVolumesNoticeThePlayerWalkingIn) {
  Ground();
  SceneObject& door = Volume("Door", {0, 1, 3}, Vec3(2, 2, 1));
  auto& seen = door.AddComponent<EventRecorder>();
  auto& mover = Player({0, 0, 0});
  Walk(mover, {0, 0, kRun}, 1.0f);
  EXPECT_EQ(seen.Count("enter:Player"), 1);
  EXPECT_EQ(seen.Count("exit:Player"), 1);
  EXPECT_NEAR(Feet(mover).z, 6.0f, 0.1f);  // walked straight through the volume
}

TEST_F(CharacterMoverTest, ADoorSlidingIntoThePlayerPushesThemAhead) {
  Ground();
  auto& mover = Player({0, 0, 0});
  Walk(mover, {0, 0, 0}, 0.2f);
  SceneObject& door = StaticBox("SlidingDoor", {0, 1, 2}, Vec3(4, 2, 0.2f));
  for (int i = 0; i < 20; ++i) {
    door.GetTransform().SetPosition({0, 1, 2.0f - 0.1f * static_cast<float>(i)});  // sweeps over the player
    Walk(mover, {0, 0, 0}, kFrame);
  }
  // The door ended between z = 0 and 0.2: the capsule (radius 0.5) was pushed ahead of it or
  // is beyond it, never inside it, and still on the ground.
  const float z = Feet(mover).z;
  EXPECT_TRUE(z < -0.49f || z > 0.69f) << "inside the door at z = " << z;
  EXPECT_NEAR(Feet(mover).y, 0.0f, 0.03f);
  EXPECT_TRUE(mover.IsGrounded());
}

TEST_F(CharacterMoverTest, BodiesFallingOntoThePlayerStopOnIt) {
  auto& mover = Player({0, 0, 0});
  Ground();
  SceneObject& crate = DynamicBox("Crate", {0, 4, 0}, Vec3(0.4f));
  Walk(mover, {0, 0, 0}, 2.0f);
  EXPECT_NEAR(crate.GetTransform().Position().y, 2.2f, 0.08f);  // on top of the 2 m capsule
}

}  // namespace
}  // namespace engine::testing
