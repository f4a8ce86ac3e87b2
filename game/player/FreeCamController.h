#pragma once
// Flies a camera freely in camera mode: the movement stick moves it along its own view and side
// axes (it climbs when it looks up), the look pad's accumulated angles turn it (pitch within
// ±80°). At its start, and each time it is switched on again, it hands the camera's current
// yaw and pitch to the pad, so the view does not jump.
//
// The frame time is game time unless `ignoreTimeScale` is set: a camera mode entered from the
// pause panel, with the game clock stopped, flies on real time while the world stands still.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class JoystickLeft;
class JoystickRight;

class FreeCamController : public engine::Component {
 public:
  float moveSpeed = 5.0f;
  engine::Ref<JoystickLeft> joystickLeft;
  engine::Ref<JoystickRight> joystickRight;
  engine::Transform* camTransform = nullptr;  // this object's, set at start
  bool ignoreTimeScale = false;

  static constexpr float kMaxPitch = 80.0f;

  void HandleMovement();
  void HandleRotation();

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void TakeViewAngles();
  bool started_ = false;
};

}  // namespace game
