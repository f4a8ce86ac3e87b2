/*
 * Sets the stick, the look yaw and the run button, lets frames pass and compares the distance
 * covered, the animator's flags and the stamina with what the player should do. A change to stick
 * or yaw reaches the body only in a frame, so tests step before they measure; calls such as
 * LockControls show their effect at once. The later tests cover the lock, the single instance and
 * the ground tag.
 */
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

class PlayerMovement : public PlayerFixture {};

TEST_F(PlayerMovement, StandsOnTheGroundAndKnowsItsTag) {
  EXPECT_TRUE(mover_->IsGrounded());
  EXPECT_EQ(player_->currentGroundTag, "Grass");
  EXPECT_EQ(PlayerController::Instance(), player_);
  EXPECT_EQ(player_->runStamina, player_->maxRunStamina);
  EXPECT_EQ(player_->originalFOV, kStartFov);
}

struct MoveCase {
  const char* what;
  Vec2 stick;
  bool run;
  float yaw;      // the look pad's rotX
  // World axes, not the player's own: at yaw 90 forward is +X and the player's right is -Z.
  Vec3 velocity;  // expected, world units per second
  bool walking;
  bool running;
};

class Moves : public PlayerFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, AtTheSpeedOfTheStickAndTheRunButton) {
  const MoveCase c = GetParam();
  right_->rotX = c.yaw;
  SetStick(c.stick.x, c.stick.y);
  if (c.run) player_->OnRunButtonDown();
  Step();  // faces the pad's yaw before measuring
  const Vec3 v = MeasureVelocity();
  EXPECT_NEAR(v.x, c.velocity.x, 0.05f);
  EXPECT_NEAR(v.z, c.velocity.z, 0.05f);
  EXPECT_EQ(hands_->GetBool("isWalking"), c.walking);
  EXPECT_EQ(hands_->GetBool("isRunning"), c.running);
  // Speed is the raw stick length, also inside the dead zone and while running, so an untouched
  // run reports 0.
  EXPECT_FLOAT_EQ(hands_->GetFloat("Speed"), glm::length(c.stick));
}

// Walking scales 3 units/s by the deflection: 0.5 gives 1.5 and 0.11 gives 0.33. Running ignores
// the amount and keeps only the direction, so (-0.3, 0.3) becomes 6 / √2 = 4.2426 along each axis.
// Without a usable direction, untouched or in the dead zone, the run goes straight ahead.
INSTANTIATE_TEST_SUITE_P(
    Cases, Moves,
    ::testing::Values(MoveCase{"idle", {0, 0}, false, 0, {0, 0, 0}, false, false},
                      MoveCase{"walk_forward", {0, 1}, false, 0, {0, 0, 3}, true, false},
                      MoveCase{"walk_half_back", {0, -0.5f}, false, 0, {0, 0, -1.5f}, true, false},
                      MoveCase{"walk_right_facing_right", {1, 0}, false, 90, {0, 0, -3}, true, false},
                      MoveCase{"dead_zone", {0.09f, 0}, false, 0, {0, 0, 0}, false, false},
                      MoveCase{"just_past_dead_zone", {0, 0.11f}, false, 0, {0, 0, 0.33f}, true, false},
                      MoveCase{"run_untouched", {0, 0}, true, 0, {0, 0, 6}, false, true},
                      MoveCase{"run_untouched_facing_right", {0, 0}, true, 90, {6, 0, 0}, false, true},
                      MoveCase{"run_in_dead_zone", {0.09f, 0}, true, 0, {0, 0, 6}, false, true},
                      MoveCase{"run_sideways_half", {0.5f, 0}, true, 0, {6, 0, 0}, false, true},
                      MoveCase{"run_diagonal", {-0.3f, 0.3f}, true, 0, {-4.2426f, 0, 4.2426f}, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PlayerMovement, AFingerPushingTheStickUpWalksForward) {
  // Screen y points down, so up is negative. 120 pixels exceed the radius of 80 and give full
  // deflection.
  Touch(1, kBaseCentre, {kBaseCentre + Vec2{0, -120}});
  Step();
  const Vec3 v = MeasureVelocity();
  EXPECT_NEAR(v.z, player_->moveSpeed, 0.05f);
  EXPECT_NEAR(v.x, 0, 0.05f);
  Lift(1, kBaseCentre + Vec2{0, -120});
  EXPECT_NEAR(glm::length(MeasureVelocity(0.5f)), 0, 1e-4f);
}

TEST_F(PlayerMovement, StaminaRunningOutEndsTheRunUntilThePressComesAgain) {
  player_->OnRunButtonDown();
  StepSeconds(2.5f);
  EXPECT_NEAR(player_->runStamina, 2.5f, 0.05f);
  EXPECT_NEAR(staminaBar_->fillAmount, 0.5f, 0.01f);
  int frames = 0;
  // The frame cap ends the loop even if the stamina never runs out; the check on the elapsed time
  // then fails.
  while (player_->runButtonPressed && frames < 600) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(2.5f + static_cast<float>(frames) * kFrame, 5.0f, 1.01f * kFrame) << "a full bar lasts 5 s";
  EXPECT_EQ(player_->runStamina, 0);
  EXPECT_EQ(staminaBar_->fillAmount, 0);
  // No OnRunButtonUp has come, so the run was ended by the empty bar and not by a release.
  EXPECT_NEAR(glm::length(MeasureVelocity(0.5f)), 0, 1e-4f) << "the held button no longer runs";
  EXPECT_FALSE(hands_->GetBool("isRunning"));
  EXPECT_GT(player_->runStamina, 0.4f) << "the bar refills while not running";
  // Together with the half second measured above, this refills enough for the next half second of
  // running.
  StepSeconds(1);

  player_->OnRunButtonDown();
  EXPECT_NEAR(MeasureVelocity(0.5f).z, player_->runSpeed, 0.05f);
  player_->OnRunButtonUp();
  const float before = player_->runStamina;
  StepSeconds(10);
  EXPECT_GT(player_->runStamina, before);
  EXPECT_EQ(player_->runStamina, player_->maxRunStamina) << "refills up to the capacity, no further";
}

TEST_F(PlayerMovement, AnEmptyBarRefusesThePress) {
  player_->runStamina = 0;
  player_->OnRunButtonDown();
  EXPECT_FALSE(player_->runButtonPressed);
}

TEST_F(PlayerMovement, TheLookPadTurnsTheBodyAndPitchesThePivot) {
  right_->rotX = 30;
  right_->rotY = -20;
  Step();
  EXPECT_NEAR(player_->GetTransform().EulerAngles().y, 30, 1e-3f);
  const Vec3 view = pivot_->GetTransform().Forward();
  // At a pitch of -20° the forward vector rises by sin 20° = 0.34.
  EXPECT_GT(view.y, 0.3f) << "a negative pitch looks up";

  // The pad's angles must be cleared along with the body, because the player copies them every
  // unlocked frame and would turn straight back to 30°.
  player_->ResetRotation();
  EXPECT_EQ(right_->rotX, 0);
  EXPECT_EQ(right_->rotY, 0);
  Step();
  EXPECT_NEAR(player_->GetTransform().Forward().z, 1, 1e-5f) << "the next frame does not turn back";
  EXPECT_NEAR(pivot_->GetTransform().Forward().y, 0, 1e-5f);
}

TEST_F(PlayerMovement, LockedControlsNeitherMoveNorTurnNorSpendStamina) {
  SetStick(0, 1);
  player_->OnRunButtonDown();
  // Lets the running state reach the animator first, so the flags checked after the lock have
  // really been cleared.
  Step(10);
  player_->LockControls();
  EXPECT_FALSE(hands_->GetBool("isWalking"));
  EXPECT_FALSE(hands_->GetBool("isRunning"));
  EXPECT_EQ(controls_->alpha, 0);
  EXPECT_FALSE(controls_->blocksInput);
  EXPECT_TRUE(controls_->interactable) << "locking leaves the group's interactable flag alone";
  const float stamina = player_->runStamina;
  const Vec3 at = Position();
  // The pad's yaw changes during the lock but must not reach the body; the first frame after
  // unlocking applies it.
  right_->rotX = 90;
  StepSeconds(1);
  EXPECT_EQ(Position(), at);
  EXPECT_EQ(player_->runStamina, stamina);
  EXPECT_NEAR(player_->GetTransform().EulerAngles().y, 0, 1e-3f);

  player_->UnlockControls();
  EXPECT_EQ(controls_->alpha, 1);
  EXPECT_TRUE(controls_->blocksInput);
  Step();
  EXPECT_NEAR(player_->GetTransform().EulerAngles().y, 90, 1e-3f);
  // The lock does not clear the run press, so the player runs at 6 again without a new one.
  EXPECT_GT(MeasureVelocity(0.5f).x, 5.9f) << "still running, now facing +X";
}

TEST_F(PlayerMovement, ScreenBloodFiresTheOverlay) {
  player_->ScreenBlood();
  EXPECT_TRUE(blood_->IsTriggerSet("in"));
}

TEST_F(PlayerMovement, ASecondPlayerRemovesItselfAndADestroyedOneIsNone) {
  engine::SceneObject& other = Make("OtherPlayer");
  other.AddComponent<PlayerController>();
  // The extra player's object is gone after this frame, and the instance still names the first
  // player.
  Step();
  EXPECT_EQ(W().Find("OtherPlayer"), nullptr);
  EXPECT_EQ(PlayerController::Instance(), player_);

  W().Destroy(player_->Object());
  Step();
  EXPECT_EQ(PlayerController::Instance(), nullptr);
  PlayerController& next = Make("NextPlayer").AddComponent<PlayerController>();
  // No step comes in between: a new player becomes the instance as soon as it is added, once the
  // old one is gone.
  EXPECT_EQ(PlayerController::Instance(), &next);
}

TEST_F(PlayerMovement, TheGroundTagFollowsWhatIsUnderfoot) {
  engine::SceneObject& planks = Make("Planks");
  planks.SetTag("Wood");
  // The planks' top lies at 0.05, a low step the mover climbs, and reaches from z = 2 to 4. At 3
  // units/s the player is near 3.3 after 1.1 s, and near 7.8 after 1.5 s more, back on the grass.
  planks.GetTransform().SetPosition({0, -0.45f, 3});
  planks.AddComponent<engine::BoxCollider>().SetSize({2, 1, 2});
  SetStick(0, 1);
  StepSeconds(1.1f);
  EXPECT_EQ(player_->currentGroundTag, "Wood");
  StepSeconds(1.5f);
  EXPECT_EQ(player_->currentGroundTag, "Grass");
}

}  // namespace
}  // namespace game::testing
