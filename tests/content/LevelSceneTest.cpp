/*
 * Plays the loaded level through finger events and checks where the player and the run timer end
 * up. Each test finds a control by name, sends events to its centre under a finger id of its own,
 * and steps the world so that they are taken in before anything is measured. Walking and running
 * distances are compared with the player's own speed fields, so retuning a speed does not break
 * them.
 */
#include "engine/physics/CharacterMover.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

using LevelSceneTest = testing::LevelFixture;

TEST_F(LevelSceneTest, AFingerOnTheStickWalksThePlayerForwardAtWalkingSpeed) {
  EXPECT_EQ(player->currentGroundTag, "Wood") << "the player starts on the porch";
  const Vec2 base = CentreOf("MoveBase");
  Finger(InputEventType::FingerDown, 1, base);
  Step();
  Finger(InputEventType::FingerMove, 1, base + Vec2(0, -400));  // far up: full deflection, forward
  Step();
  // Measured only once the stick is fully deflected. The dot product then keeps just the part of
  // the move along the facing: a moveSpeed of 3 would have to give 6 m, within 0.25.
  const Vec3 start = Position();
  const Vec3 forward = player->GetTransform().Forward();
  StepSeconds(2.0f);
  const Vec3 moved = Position() - start;
  EXPECT_NEAR(glm::dot(moved, forward), 2.0f * player->moveSpeed, 0.25f);
  EXPECT_NEAR(moved.x, 0.0f, 0.05f);
  EXPECT_EQ(player->currentGroundTag, "Dirt") << "off the porch into the yard";
  Finger(InputEventType::FingerUp, 1, base + Vec2(0, -400));
  Step();
  const Vec3 stopped = Position();
  StepSeconds(0.5f);
  EXPECT_LT(glm::length(Position() - stopped), 0.01f);
}

TEST_F(LevelSceneTest, TheRunButtonRunsStraightAheadAndPauseStopsTheTimer) {
  const Vec2 run = CentreOf("RunButton");
  Finger(InputEventType::FingerDown, 2, run);
  Step();
  EXPECT_TRUE(player->runButtonPressed);
  const Vec3 start = Position();
  StepSeconds(1.0f);
  EXPECT_NEAR(glm::dot(Position() - start, player->GetTransform().Forward()), player->runSpeed, 0.3f);
  Finger(InputEventType::FingerUp, 2, run);
  Step();
  EXPECT_FALSE(player->runButtonPressed);

  status->StartTimer();
  StepSeconds(1.0f);
  const Vec2 pause = CentreOf("PauseButton");
  Finger(InputEventType::FingerDown, 3, pause);
  Finger(InputEventType::FingerUp, 3, pause);
  Step();
  ASSERT_TRUE(status->isPaused);
  const float atPause = status->elapsed;
  const Vec3 pausedAt = Position();
  StepSeconds(2.0f);
  // Compared exactly: one frame counted during the pause would already fail.
  EXPECT_EQ(status->elapsed, atPause);
  EXPECT_LT(glm::length(Position() - pausedAt), 1e-4f);
  // The pause panel's resume button carries on.
  const Vec2 resume = CentreOf("Resume");
  Finger(InputEventType::FingerDown, 4, resume);
  Finger(InputEventType::FingerUp, 4, resume);
  Step();
  EXPECT_FALSE(status->isPaused);
  StepSeconds(0.5f);
  EXPECT_GT(status->elapsed, atPause + 0.4f);
}

TEST_F(LevelSceneTest, TheEdgeOfTheWorldStopsThePlayer) {
  // Stand the player near the east edge and run east for a while: it must stay on the terrain.
  player->characterController->SetEnabled(false);
  player->GetTransform().SetPosition({44.0f, 12.0f, 0.0f});
  player->characterController->SetEnabled(true);
  player->joystickRight->rotX = 90.0f;  // face east (+x)
  // Time for the new look angle to take and the player to settle where it was put.
  Step(30);
  const Vec2 run = CentreOf("RunButton");
  Finger(InputEventType::FingerDown, 5, run);
  // The finger stays down throughout. From x = 44 the edge at 50 is 6 m off, so any speed above
  // 1.5 m/s would cross it if nothing stopped the player.
  StepSeconds(4.0f);
  const Vec3 at = Position();
  EXPECT_LT(at.x, 50.0f);
  EXPECT_GT(at.y, 0.0f) << "still standing on the ground";
}

}  // namespace
}  // namespace content
