/*
 * Drives a free camera from stick and pad readings, and a hand from a tracked point, then checks
 * the transforms that result. Each fixture wires its component's references before the first step,
 * so the component starts with them in place. The tests write inputs straight into the fields,
 * step the world and read the pose back; an input has no effect on the pose until a frame has run.
 * The camera takes its angles from the pad and its speed from the stick, while the hand copies the
 * track's position at once and closes on its rotation by a fraction per frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/player/FreeCamController.h"
#include "game/player/HandLerp.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

using engine::Vec3;
namespace math = engine::math;

// A free camera over a movement stick and a look pad whose readings the tests set directly.
class FreeCamTest : public engine::testing::WorldTest {
 protected:
  FreeCamTest() {
    left_ = &Make("Stick").AddComponent<JoystickLeft>();
    right_ = &Make("Pad").AddComponent<JoystickRight>();
    cam_ = &Make("FreeCamera");
    free_ = &cam_->AddComponent<FreeCamController>();
    free_->joystickLeft = left_;
    free_->joystickRight = right_;
    Step();  // the sticks and the camera start
  }
  Vec3 Position() const { return cam_->GetTransform().Position(); }

  JoystickLeft* left_;
  JoystickRight* right_;
  engine::SceneObject* cam_;
  FreeCamController* free_;
};

TEST_F(FreeCamTest, TheStickMovesAlongTheViewAndSideAxesAtMoveSpeedTimesTheDeflection) {
  struct Case {
    const char* what;
    float x, y;        // the stick
    float yaw, pitch;  // the pad
    Vec3 perSecond;
  };
  // Both axes at sqrt(0.5) give a deflection of length 1, so the diagonal has the same full speed
  // of 5 as a straight push.
  const float d = std::sqrt(0.5f);
  // Yaw 90 turns forward from +z to +x. Negative pitch looks up: at -30 the speed of 5 splits into
  // 5 × sin 30° = 2.5 upward and 5 × cos 30° = 4.33 ahead.
  const Case cases[] = {
      {"fully forward, facing north", 0, 1, 0, 0, {0, 0, 5}},
      {"fully right", 1, 0, 0, 0, {5, 0, 0}},
      {"back and left at 45 degrees", -d, -d, 0, 0, {-5 * d, 0, -5 * d}},
      {"forward, facing east", 0, 1, 90, 0, {5, 0, 0}},
      {"forward, looking 30 degrees up: it climbs", 0, 1, 0, -30, {0, 2.5f, 5 * std::cos(0.5236f)}},
      {"half forward", 0, 0.5f, 0, 0, {0, 0, 2.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam_->GetTransform().SetPosition(Vec3(0));
    right_->rotX = c.yaw;
    right_->rotY = c.pitch;
    Step();  // turn first
    left_->positionX = c.x;
    left_->positionY = c.y;
    // The start is taken after the turning frame, so the second that follows measures movement
    // along the settled view, and the distance equals the speed per second.
    const Vec3 from = Position();
    StepSeconds(1.0f);
    // Letting go here keeps the stick at rest during the next case's turning frame.
    left_->positionX = left_->positionY = 0;
    const Vec3 moved = Position() - from;
    EXPECT_NEAR(moved.x, c.perSecond.x, 0.02f);
    EXPECT_NEAR(moved.y, c.perSecond.y, 0.02f);
    EXPECT_NEAR(moved.z, c.perSecond.z, 0.02f);
  }
}

TEST_F(FreeCamTest, ThePitchStaysWithinEightyDegreesWhateverThePadHolds) {
  // The pad's number is clamped as it stands and not wrapped first: 300 must give 80, although as
  // an angle it equals -60.
  for (float rotY : {-170.0f, -80.0f, -45.0f, 0.0f, 45.0f, 80.0f, 95.0f, 300.0f}) {
    right_->rotY = rotY;
    right_->rotX = 30;
    Step();
    const Vec3 forward = cam_->GetTransform().Forward();
    // Forward is a unit vector whose y is minus the sine of the pitch, so the arcsine recovers the
    // angle without relying on how Euler angles read back.
    const float pitch = std::asin(-forward.y) * math::kRadToDeg;  // positive looks down
    EXPECT_NEAR(pitch, std::clamp(rotY, -80.0f, 80.0f), 0.05f) << rotY;
    EXPECT_NEAR(cam_->GetTransform().EulerAngles().z, 0.0f, 0.05f) << "no roll";
  }
}

TEST_F(FreeCamTest, WithTheGameClockStoppedItStandsStillUnlessItIgnoresTheTimeScale) {
  engine::Time::SetTimeScale(0.0f);
  left_->positionY = 1;
  StepSeconds(1.0f);
  EXPECT_NEAR(Position().z, 0.0f, 1e-5f);
  // The stick and the stopped clock stay as they were; the flag alone must now give a full second
  // of movement at speed 5.
  free_->ignoreTimeScale = true;
  StepSeconds(1.0f);
  EXPECT_NEAR(Position().z, 5.0f, 0.02f);
}

TEST_F(FreeCamTest, SwitchedOnAgainItTakesTheCamerasViewSoNothingJumps) {
  // The view is changed while the camera is inactive, so the controller cannot overwrite it from
  // the pad's old angles.
  cam_->SetActive(false);
  // Camera mode begins where the player looks: 10 degrees up (350 as the angles read back), east.
  cam_->GetTransform().SetRotation(math::FromEuler(Vec3(-10, 90, 0)));
  cam_->SetActive(true);
  Step();
  // The view must be copied into the pad, since the pad steers the camera on later frames; left at
  // its old reading, it would swing the view away.
  EXPECT_NEAR(right_->rotX, 90.0f, 0.05f);
  // The read-back 350 has to become 350 - 360 = -10. Taken as it is, it would clamp to 80, looking
  // steeply down.
  EXPECT_NEAR(right_->rotY, -10.0f, 0.05f) << "a slight look up must not read as far down";
  EXPECT_NEAR(cam_->GetTransform().EulerAngles().x, 350.0f, 0.05f);
}

// A hand following a tracked point that the tests turn and move.
class HandLerpTest : public engine::testing::WorldTest {
 protected:
  HandLerpTest() {
    track_ = &Make("HandTrack");
    hand_ = &Make("Hand");
    lerp_ = &hand_->AddComponent<HandLerp>();
    lerp_->handTrack = track_;
    Step();
  }
  // The angle in degrees that the hand still has to turn, whatever the axis.
  float AngleToTrack() const { return math::Angle(hand_->GetTransform().Rotation(), track_->GetTransform().Rotation()); }

  engine::SceneObject* track_;
  engine::SceneObject* hand_;
  HandLerp* lerp_;
};

TEST_F(HandLerpTest, ThePositionNeverLagsAndTheTurnClosesAboutASixthOfTheAngleEachFrame) {
  track_->GetTransform().SetPosition({3, 1, -2});
  track_->GetTransform().SetRotation(math::FromEuler(Vec3(0, 90, 0)));
  Step();
  EXPECT_NEAR(glm::length(hand_->GetTransform().Position() - Vec3(3, 1, -2)), 0.0f, 1e-5f);
  // 10 × 1/60 of the remaining turn: about 17 % per frame, so 90° becomes about 75°, then 62°.
  EXPECT_NEAR(AngleToTrack(), 75.0f, 1.5f);
  Step();
  EXPECT_NEAR(AngleToTrack(), 62.5f, 2.0f);
  // About 60 more frames at five sixths each leave 90 × (5/6)^62, roughly 0.001 degrees.
  StepSeconds(1.0f);
  EXPECT_LT(AngleToTrack(), 0.1f);
}

TEST_F(HandLerpTest, TheLagHoldsWhenTheHandRidesOnAParentThatTurnsWithTheView) {
  engine::SceneObject& body = Make("Body");
  hand_->GetTransform().SetParent(&body.GetTransform());
  track_->GetTransform().SetParent(&body.GetTransform());
  Step();
  // The parent's turn carries hand and track together, so a hand that started from its carried
  // rotation would show no lag at all. Starting from its previous world rotation, it has 60
  // degrees to close and 60 × 5/6 = 50 left after one frame.
  body.GetTransform().SetRotation(math::FromEuler(Vec3(0, 60, 0)));
  Step();
  EXPECT_NEAR(AngleToTrack(), 50.0f, 1.5f) << "the hand starts from where it pointed, not where the parent took it";
}

TEST_F(HandLerpTest, ASlowerSpeedLagsLongerAndOneFastEnoughToPassAWholeTurnPerFrameSnaps) {
  lerp_->rotationLerpSpeed = 1;
  track_->GetTransform().SetRotation(math::FromEuler(Vec3(0, 60, 0)));
  Step();
  // Speed 1 closes 1/60 of the angle in a frame: 60 - 1 = 59.
  EXPECT_NEAR(AngleToTrack(), 59.0f, 0.5f);
  lerp_->rotationLerpSpeed = 100;  // 100 / 60 of the way: the fraction is clamped to 1
  Step();
  EXPECT_LT(AngleToTrack(), 0.1f);
}

TEST_F(HandLerpTest, WithNoTrackItWarnsEveryFrameAndStaysPut) {
  lerp_->handTrack = nullptr;
  hand_->GetTransform().SetPosition({1, 2, 3});
  // Counting from here leaves out warnings logged earlier, so three frames must add exactly three.
  const int before = log_.Count(engine::LogLevel::Warning);
  Step(3);
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning) - before, 3);
  EXPECT_TRUE(log_.Contains(HandLerp::kMissingTrackWarning));
  EXPECT_EQ(hand_->GetTransform().Position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace game
