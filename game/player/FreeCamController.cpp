#include "game/player/FreeCamController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"

namespace game {
using namespace engine;

namespace {
// The unit length of an axis, or zero for a degenerate one.
Vec3 UnitOrZero(const Vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec3(0);
}
// An angle the transform reads back in 0..360, as a signed one in -180..180: a camera looking
// 10° up reads 350 and must not be clamped to looking straight down.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

void FreeCamController::OnStart() {
  camTransform = &GetTransform();
  started_ = true;
  TakeViewAngles();
}

void FreeCamController::OnEnable() {
  if (started_) TakeViewAngles();  // back in camera mode: go on from where the camera looks now
}

void FreeCamController::TakeViewAngles() {
  if (!camTransform || !joystickRight) return;
  const Vec3 euler = camTransform->EulerAngles();
  joystickRight->rotX = euler.y;
  joystickRight->rotY = Signed(euler.x);
}

void FreeCamController::OnUpdate() {
  HandleMovement();
  HandleRotation();
}

void FreeCamController::HandleMovement() {
  if (!camTransform || !joystickLeft) return;
  const Vec3 f = UnitOrZero(camTransform->Forward());
  const Vec3 r = UnitOrZero(camTransform->Right());
  const float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  const Vec3 move = f * joystickLeft->positionY + r * joystickLeft->positionX;
  camTransform->SetPosition(camTransform->Position() + move * moveSpeed * dt);
}

void FreeCamController::HandleRotation() {
  if (!camTransform || !joystickRight) return;
  const float pitch = std::clamp(joystickRight->rotY, -kMaxPitch, kMaxPitch);
  camTransform->SetRotation(math::FromEuler(Vec3(pitch, joystickRight->rotX, 0)));
}

void FreeCamController::Report(ReportFields& f) const {
  if (!camTransform) return;
  f.Set("position", camTransform->Position());
  f.Set("eulerAngles", camTransform->EulerAngles());
}

}  // namespace game
