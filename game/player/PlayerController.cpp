/*
 * Moves, turns, animates and sounds the player from the state the two sticks and the run button
 * leave behind. The order in OnUpdate matters: stamina is settled first, so movement, animation
 * and footsteps of one frame agree on IsRunning, and the ground's tag is looked up before the
 * footsteps choose a clip by it. Field-of-view changes run beside this as a sequence that does not
 * look at controlsLocked, so a lock does not end them.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

PlayerController* PlayerController::Instance() { return engine::SingleInstance<PlayerController>::Get(); }

void PlayerController::OnCreate() {
  if (!engine::SingleInstance<PlayerController>::Claim(*this)) {
    engine::Log::Info(engine::Str("PlayerController: '", Object().Name(), "' is a second player; removed"));
    GetWorld().Destroy(Object());
  }
}

void PlayerController::OnStart() {
  runStamina = maxRunStamina;
  // IncreaseFOV and ResetFOV both aim from this value, so widening does not add up: from 60 with
  // the default 10 the target is 70 however often it is asked for.
  if (playerCamera) originalFOV = playerCamera->fieldOfView;
}

void PlayerController::OnUpdate() {
  // A lock freezes everything below: stamina neither drains nor recovers, and the footstep timer
  // holds its value.
  if (controlsLocked) return;
  UpdateRunStamina();
  HandleMovement();
  HandleRotation();
  HandleAnimation();
  DetectGroundTag();
  HandleFootsteps();
}

float PlayerController::StickMagnitude() const {
  if (!joystickLeft) return 0;
  return std::hypot(joystickLeft->positionX, joystickLeft->positionY);
}

bool PlayerController::Grounded() const { return characterController && characterController->IsGrounded(); }

void PlayerController::UpdateRunStamina() {
  const float dt = engine::Time::DeltaTime();
  if (IsRunning()) {
    // At the defaults, 5 units drained at 1 per second allow five seconds of running.
    runStamina -= runStaminaDepletionRate * dt;
    if (runStamina <= 0) {
      runStamina = 0;
      runButtonPressed = false;  // the button must be pressed again once the bar refills
    }
  } else {
    runStamina = std::min(maxRunStamina, runStamina + runStaminaRecoveryRate * dt);
  }
  // The image takes a share of the maximum, so a maximum of 0 must not reach the division.
  if (runStaminaImage && maxRunStamina > 0) runStaminaImage->fillAmount = runStamina / maxRunStamina;
}

void PlayerController::OnRunButtonDown() {
  // A press on an empty bar is dropped, not remembered; any amount above zero is enough to start.
  if (runStamina > 0) runButtonPressed = true;
}

void PlayerController::OnRunButtonUp() { runButtonPressed = false; }

void PlayerController::HandleMovement() {
  const engine::Transform& body = GetTransform();
  // The body's axes are flattened onto the ground and brought back to length 1, so a tilted body
  // walks no slower.
  const Vec3 right = math::NormalizedOrZero(math::ProjectOnPlane(body.Right(), math::kUp));
  const Vec3 forward = math::NormalizedOrZero(math::ProjectOnPlane(body.Forward(), math::kUp));
  const float x = joystickLeft ? joystickLeft->positionX : 0.0f;
  const float y = joystickLeft ? joystickLeft->positionY : 0.0f;
  const bool stickUntouched = StickMagnitude() < kDeadZone;

  Vec3 velocity{0};
  if (IsRunning()) {
    // Running uses only the stick's direction, so a half-pushed stick still gives the full
    // runSpeed. Walking below keeps the length: a stick at 0.5 with moveSpeed 3 gives 1.5.
    const Vec3 direction = stickUntouched ? forward : math::NormalizedOrZero(right * x + forward * y);
    velocity = direction * runSpeed;
  } else if (!stickUntouched) {
    velocity = (right * x + forward * y) * moveSpeed;
  }
  if (characterController) characterController->SimpleMove(velocity);
}

void PlayerController::HandleRotation() {
  if (!joystickRight) return;
  // The angles are set, not added, so any other turn of the body lasts only until the next
  // unlocked frame. Yaw goes to the body and pitch to the camera's pivot alone, which keeps the
  // walking direction level.
  GetTransform().SetRotation(math::AngleAxis(joystickRight->rotX, math::kUp));
  if (cameraTransform) cameraTransform->GetTransform().SetLocalRotation(math::AngleAxis(joystickRight->rotY, math::kRight));
}

void PlayerController::HandleAnimation() {
  if (!animator) return;
  const float m = StickMagnitude();
  animator->SetBool("isRunning", IsRunning());
  animator->SetBool("isWalking", m > kDeadZone && !IsRunning() && Grounded());
  animator->SetFloat("Speed", m);
}

void PlayerController::DetectGroundTag() {
  // The ray starts a little above the body's position and so reaches 1.9 below it (2.0 - 0.1). A
  // miss keeps the last tag.
  const Vec3 origin = GetTransform().Position() + math::kUp * kGroundRayLift;
  const auto hit = engine::PhysicsWorld::Of(GetWorld()).Raycast(origin, -math::kUp, kGroundRayLength);
  if (hit && hit->object) currentGroundTag = hit->object->Tag();
}

void PlayerController::HandleFootsteps() {
  const bool running = IsRunning();
  const float m = StickMagnitude();
  if (!(running || m > kDeadZone) || !Grounded()) return;  // the timer waits where it is
  // A gentler push spaces the steps out: with the defaults, full deflection gives 0.5 s and half
  // deflection 0.5 * (0.5 * 1 + 1) = 0.75 s.
  const float interval =
      running ? runFootstepDelay : footstepDelay * ((1 - std::min(m, 1.0f)) * footstepDelayMultiplier + 1);
  footstepTimer -= engine::Time::DeltaTime();
  // The timer starts at 0, so the very first step sounds at once.
  if (footstepTimer <= 0) {
    PlayFootstep(currentGroundTag);
    footstepTimer = interval;
  }
}

void PlayerController::PlayFootstep(const std::string& tag) {
  if (!footstepSource) return;
  const auto entry = std::find_if(footstepDataList.begin(), footstepDataList.end(),
                                  [&](const FootstepData& d) { return d.groundTag == tag; });
  if (entry == footstepDataList.end() || entry->footstepClips.empty()) return;
  const int count = static_cast<int>(entry->footstepClips.size());
  // Draws again while the clip would repeat. Without the count test a ground with a single clip
  // would loop forever.
  int index = engine::Random::Range(0, count);
  while (index == lastFootstepIndex && count > 1) index = engine::Random::Range(0, count);
  footstepSource->PlayOneShot(entry->footstepClips[static_cast<size_t>(index)]);
  lastFootstepIndex = index;
}

void PlayerController::StartFovChange(float target) {
  if (!playerCamera) return;
  // An earlier change must end first, or two sequences would pull the same camera towards
  // different targets.
  fovCoroutine.Stop();
  fovCoroutine = StartSequence(ChangeFOV(target));
}

void PlayerController::IncreaseFOV() { StartFovChange(originalFOV + fovChangeAmount); }

void PlayerController::ResetFOV() { StartFovChange(originalFOV); }

engine::Sequence PlayerController::ChangeFOV(float targetFOV) {
  // The camera is tested again after each wait, since it may be destroyed between frames.
  while (playerCamera) {
    float& fov = playerCamera->fieldOfView;
    if (std::abs(fov - targetFOV) <= 0.1f) {
      fov = targetFOV;
      co_return;
    }
    // Each frame covers a share of what is left: from 60 to 70 with a 0.02 s frame and speed 5 the
    // share is 0.1, giving 61, then 61.9. The clamp keeps a long frame from overshooting, and the
    // 0.1 tolerance above ends the approach.
    fov += (targetFOV - fov) * std::clamp(engine::Time::DeltaTime() * fovChangeSpeed, 0.0f, 1.0f);
    co_await engine::NextFrame();
  }
}

void PlayerController::LockControls() {
  controlsLocked = true;
  if (animator) {
    // HandleAnimation does not run while locked, so the flags must be cleared here or the hands
    // would go on walking.
    animator->SetBool("isWalking", false);
    animator->SetBool("isRunning", false);
  }
  if (controllerCanvas) {
    controllerCanvas->alpha = 0;
    controllerCanvas->blocksInput = false;
  }
}

void PlayerController::UnlockControls() {
  controlsLocked = false;
  if (controllerCanvas) {
    controllerCanvas->alpha = 1;
    controllerCanvas->blocksInput = true;
  }
}

void PlayerController::ScreenBlood() {
  if (screenBloodAnim) screenBloodAnim->SetTrigger("in");
}

void PlayerController::ResetRotation() {
  GetTransform().SetRotation(math::Identity());
  if (cameraTransform) cameraTransform->GetTransform().SetLocalRotation(math::Identity());
  // The pad's angles must go too, or the next HandleRotation would bring the old view back.
  if (joystickRight) joystickRight->rotX = joystickRight->rotY = 0;
}

void PlayerController::Report(engine::ReportFields& fields) const {
  fields.Set("runStamina", runStamina);
  fields.Set("runButtonPressed", runButtonPressed);
  fields.Set("controlsLocked", controlsLocked);
  fields.Set("currentGroundTag", currentGroundTag);
  fields.Set("fieldOfView", playerCamera ? playerCamera->fieldOfView : 0.0f);
}

}  // namespace game
