// The level's camera mode flies its own camera, the hand follows the view with a lag, and the
// game-over panel offers the revive.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "game/economy/InfoPanelController.h"
#include "game/player/JoystickRight.h"
#include "tests/content/LevelFixture.h"

namespace content::testing {
namespace {
using namespace engine;

class LevelCameraModeTest : public LevelFixture {
 protected:
  // Only queues the event; it takes effect in a later step. A key counts as held until its up
  // event is handled, so each press needs a matching release.
  void Key(const char* name, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.name = name;
    InputQueue::Push(e);
  }
  // Does not check that the object exists, so use it only for names the level is sure to have.
  Transform& Of(const char* name) { return W().Find(name)->GetTransform(); }
};

TEST_F(LevelCameraModeTest, CameraModeFliesItsOwnCameraWithTheKeysWhileThePlayerStandsPaused) {
  Tap(CentreOf("PauseButton"));
  ASSERT_EQ(W().Find("FreeCamera"), nullptr) << "no free camera before camera mode";
  Tap(CentreOf("CameraMode"));
  SceneObject* cam = W().Find("FreeCamera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(Camera::Main(W()), cam->GetComponent<Camera>());
  // The eye, the view direction and the player's position are copied before the flight, as the
  // fixed points the later distances are measured from.
  const Vec3 eye = Of("PlayerCamera").Position();
  EXPECT_LT(glm::length(cam->GetTransform().Position() - eye), 0.01f) << "it starts at the player's eye";
  const Vec3 forward = Of("PlayerCamera").Forward();
  const Vec3 feet = Position();

  Key("W", true);
  StepSeconds(1.0f);
  Key("W", false);
  // One more frame, so the release of W is handled before camera mode is left.
  Step();
  EXPECT_TRUE(status->isPaused) << "the game stays paused behind it";
  EXPECT_LT(glm::length(Position() - feet), 1e-4f) << "the player does not move";
  const Vec3 flown = cam->GetTransform().Position() - eye;
  // The dot product counts only the distance along the starting view, so sideways drift cannot
  // make up for it. The limit of 3.5 leaves room below the expected 5 m.
  EXPECT_GT(glm::dot(flown, forward), 3.5f) << "about 5 m along the view in a second of real time";

  Tap(CentreOf("ExitCameraMode"));
  EXPECT_EQ(W().Find("FreeCamera"), nullptr);
  EXPECT_EQ(Camera::Main(W()), W().Find("PlayerCamera")->GetComponent<Camera>());
}

TEST_F(LevelCameraModeTest, TheHandKeepsToTheEyeAndTurnsAfterItWithALag) {
  game::JoystickRight* pad = player->joystickRight.Get();
  ASSERT_NE(pad, nullptr);
  pad->rotX = 90;
  Step();
  Transform& hand = Of("HandSway");
  Transform& eye = Of("PlayerCamera");
  EXPECT_LT(glm::length(hand.Position() - eye.Position()), 1e-4f);
  // Measured one frame after the turn. Near 90 the hand would not have begun to follow, and near 0
  // it would be fixed to the eye; anything between 40 and 89 shows it on its way. Its position,
  // checked above, has no such lag.
  const float lag = math::Angle(hand.Rotation(), eye.Rotation());
  EXPECT_GT(lag, 40.0f);
  EXPECT_LT(lag, 89.0f);
  StepSeconds(1.0f);
  EXPECT_LT(math::Angle(hand.Rotation(), eye.Rotation()), 0.5f);
}

TEST_F(LevelCameraModeTest, TheGameOverPanelOffersTheReviveAndSaysSoWhenNoAdvertisementIsReady) {
  // Three losses use up every life, and the panel gets 0.7 s to appear before its button is looked
  // up.
  for (int i = 0; i < 3; ++i) status->LoseLife();
  StepSeconds(0.7f);
  ASSERT_TRUE(W().Find("Revive"));
  Tap(CentreOf("Revive"));
  EXPECT_EQ(game::InfoPanelController::Instance()->infoText->text, game::GameStatusManager::kNoRewardedMessage);
  // A revive that could not be granted must change nothing: the game stays over and no life comes
  // back.
  EXPECT_TRUE(status->isGameOver);
  EXPECT_EQ(status->currentLives, 0);
}

}  // namespace
}  // namespace content::testing
