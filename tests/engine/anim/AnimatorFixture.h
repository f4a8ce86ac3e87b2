#pragma once
// A headless world with helpers to put an Animator on an object and read where it stands.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {

class AnimatorFixture : public WorldTest {
 protected:
  using ControllerPtr = std::shared_ptr<AnimatorController>;
  using ClipPtr = std::shared_ptr<AnimationClip>;

  static ControllerPtr NewController(std::string name = "Test") {
    return std::make_shared<AnimatorController>(std::move(name));
  }
  static ClipPtr NewClip(std::string name, bool loop = false) { return std::make_shared<AnimationClip>(name, loop); }
  // A motion of `seconds` that moves nothing (a state that lasts).
  static ClipPtr Lasting(float seconds) {
    auto clip = NewClip("wait");
    clip->SetLength(seconds);
    return clip;
  }

  Animator& Animate(SceneObject& object, std::shared_ptr<const AnimatorController> controller) {
    return object.AddComponent<Animator>(std::move(controller));
  }

  static float Yaw(const Transform& t) { return math::DeltaAngle(0.0f, t.LocalEulerAngles().y); }
};

}  // namespace engine::testing
