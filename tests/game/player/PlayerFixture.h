/*
 * Builds the scene inside one world batch, hands the player its references, closes the batch and
 * then runs a quarter second of frames, so a test body begins with the player at rest on the
 * ground. Tests drive the player through the left stick's deflection, the look pad's angles and
 * the player's own methods, then read the result from the mover, the animators, the camera or the
 * measured velocity.
 */
#pragma once
// A player standing on a flat "Grass" ground, wired as the level wires it: the sticks of
// StickFixture, a character mover, the camera pivot with its camera, the hands' animator, the
// footstep source, the stamina bar, the on-screen controls' group and the blood overlay.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerController.h"
#include "tests/game/player/StickFixture.h"

namespace game::testing {

using engine::Vec3;

class PlayerFixture : public StickFixture {
 protected:
  static constexpr float kStartFov = 60;

  PlayerFixture() {
    {
      engine::WorldBatch batch(W());
      ground_ = &Make("Ground");
      ground_->SetTag("Grass");
      // The box is 1 high, so its top lies at y = 0. The player starts 0.05 above it and drops
      // onto it during the settling frames.
      ground_->GetTransform().SetPosition({0, -0.5f, 0});
      ground_->AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});

      engine::SceneObject& body = Make("Player");
      body.GetTransform().SetPosition({0, 0.05f, 0});
      mover_ = &body.AddComponent<engine::CharacterMover>();
      mover_->SetCentre({0, 1, 0});
      mover_->SetRadius(0.4f);
      footsteps_ = &body.AddComponent<engine::AudioSource>();
      hands_ = &body.AddComponent<engine::Animator>(HandsController());
      // A child of the body, so the camera takes its yaw from the body and its pitch from the
      // pivot.
      pivot_ = &Make("CameraPivot", &body.GetTransform());
      pivot_->GetTransform().SetLocalPosition({0, 1.6f, 0});
      camera_ = &Make("Camera", &pivot_->GetTransform()).AddComponent<engine::Camera>();
      camera_->fieldOfView = kStartFov;
      camera_->Object().AddComponent<engine::AudioListener>();

      controls_ = &canvasObject_->AddComponent<engine::PanelGroup>();
      staminaBar_ = &Make("StaminaBar", &canvasObject_->GetTransform()).AddComponent<engine::Image>();
      blood_ = &Make("Blood", &canvasObject_->GetTransform()).AddComponent<engine::Animator>(BloodController());

      player_ = &body.AddComponent<PlayerController>();
      player_->playerCamera = camera_;
      player_->joystickLeft = left_;
      player_->joystickRight = right_;
      player_->characterController = mover_;
      player_->cameraTransform = pivot_;
      player_->animator = hands_;
      player_->controllerCanvas = controls_;
      player_->screenBloodAnim = blood_;
      player_->runStaminaImage = staminaBar_;
      player_->footstepSource = footsteps_;
    }
    StepSeconds(0.25f);  // settles on the ground
  }

  // The parameters are what the tests read; with a single state and no transitions, their values
  // come from the player alone.
  static std::shared_ptr<engine::AnimatorController> HandsController() {
    auto c = std::make_shared<engine::AnimatorController>("Hands");
    c->AddBool("isRunning");
    c->AddBool("isWalking");
    c->AddFloat("Speed");
    c->AddState("Idle");
    return c;
  }
  static std::shared_ptr<engine::AnimatorController> BloodController() {
    auto c = std::make_shared<engine::AnimatorController>("Blood");
    c->AddTrigger("in");
    c->AddState("Clear");
    return c;
  }

  // Writes the deflection, in fractions of the radius, straight into the stick without a touch. It
  // stays until the next call, as no finger event overwrites it.
  void SetStick(float x, float y) {
    left_->positionX = x;
    left_->positionY = y;
  }
  Vec3 Position() const { return player_->GetTransform().Position(); }
  // Horizontal velocity over `seconds` of walking.
  Vec3 MeasureVelocity(float seconds = 1.0f) {
    const Vec3 from = Position();
    StepSeconds(seconds);
    // Displacement over time gives an average, so a start or turn inside the span lowers it.
    // Height is dropped, so settling or climbing does not count.
    Vec3 d = Position() - from;
    d.y = 0;
    return d / seconds;
  }

  engine::SceneObject* ground_ = nullptr;
  engine::SceneObject* pivot_ = nullptr;
  engine::CharacterMover* mover_ = nullptr;
  engine::AudioSource* footsteps_ = nullptr;
  engine::Animator* hands_ = nullptr;
  engine::Animator* blood_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::PanelGroup* controls_ = nullptr;
  engine::Image* staminaBar_ = nullptr;
  // A plain pointer to an object living in the world: a test that destroys the player must not use
  // it afterwards.
  PlayerController* player_ = nullptr;
};

}  // namespace game::testing
