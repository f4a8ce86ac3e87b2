#pragma once
// Makes a pressable interface element shrink to `pressedScale` while pressed and grow back to
// its own scale when released or left, in a short smooth animation on real time, so it also
// runs while the game is paused. Listens to the pointer events of the rectangle on its object.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace game {

class ButtonPressEffect : public engine::Component {
 public:
  float pressedScale = 0.95f;
  float animationSpeed = 10.0f;
  engine::Vec3 originalScale{1};  // captured at creation

  void OnPointerDown(const engine::PointerEventData& data);
  void OnPointerUp(const engine::PointerEventData& data);
  void OnPointerExit(const engine::PointerEventData& data);
  // Replaces any running animation with one towards `target`.
  void StartScaleAnimation(engine::Vec3 target);
  bool IsAnimating() const { return scaleCoroutine_.IsRunning(); }

 protected:
  void OnCreate() override;

 private:
  engine::Sequence ScaleTo(engine::Vec3 target);

  engine::SequenceHandle scaleCoroutine_;
};

}  // namespace game
