#pragma once
// The first-person player of the level, one per scene (Instance). Each unlocked frame it walks
// or runs by the movement stick with a stamina budget, faces where the look pad points, feeds
// the hands' animation, finds the ground's tag under its feet and plays that ground's steps.
// "Running" is the run button held with stamina left; held with the stick untouched it runs
// straight ahead. The monster's catch uses the rest: lock and unlock, the field-of-view
// widening, the blood overlay and the rotation reset.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"
#include "game/player/FootstepData.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class CharacterMover;
class Image;
class PanelGroup;
class ScreenTransition;
class Transform;
class SceneObject;
}  // namespace engine

namespace game {

class JoystickLeft;
class JoystickRight;

class PlayerController : public engine::Component {
 public:
  // The registered player; none once it is destroyed.
  static PlayerController* Instance();

  engine::Ref<engine::Camera> playerCamera;
  float fovChangeAmount = 10;
  float fovChangeSpeed = 5;
  float originalFOV = 0;
  engine::SequenceHandle fovCoroutine;
  bool controlsLocked = false;
  float moveSpeed = 3;
  float runSpeed = 6;
  float runFootstepDelay = 0.3f;
  float maxRunStamina = 5;
  float runStaminaDepletionRate = 1;
  float runStaminaRecoveryRate = 1;
  float runStamina = 0;
  bool runButtonPressed = false;
  engine::Ref<engine::Image> runStaminaImage;
  engine::Ref<JoystickLeft> joystickLeft;
  engine::Ref<JoystickRight> joystickRight;
  engine::Ref<engine::CharacterMover> characterController;
  engine::Ref<engine::SceneObject> cameraTransform;  // the camera's pivot, pitched by the look pad
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::PanelGroup> controllerCanvas;
  engine::Ref<engine::Animator> screenBloodAnim;
  engine::Ref<engine::ScreenTransition> transitionEffect;
  engine::Ref<engine::AudioSource> footstepSource;
  float footstepDelay = 0.5f;
  float footstepDelayMultiplier = 1;
  std::vector<FootstepData> footstepDataList;
  float footstepTimer = 0;
  std::string currentGroundTag;
  int lastFootstepIndex = -1;

  static constexpr float kDeadZone = 0.1f;
  static constexpr float kGroundRayLift = 0.1f;
  static constexpr float kGroundRayLength = 2.0f;

  void OnRunButtonDown();
  void OnRunButtonUp();
  void LockControls();
  void UnlockControls();
  void IncreaseFOV();
  void ResetFOV();
  void ScreenBlood();
  void ResetRotation();
  engine::Sequence ChangeFOV(float targetFOV);

  void UpdateRunStamina();
  void HandleMovement();
  void HandleRotation();
  void HandleAnimation();
  void DetectGroundTag();
  void HandleFootsteps();
  void PlayFootstep(const std::string& tag);

  bool IsRunning() const { return runButtonPressed && runStamina > 0; }
  // The movement stick's deflection length, 0..1.
  float StickMagnitude() const;

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool Grounded() const;
  void StartFovChange(float target);
};

}  // namespace game
