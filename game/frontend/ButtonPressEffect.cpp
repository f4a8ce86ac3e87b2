/*
 * Turns press, release and exit events into scale animations. OnCreate stores the resting scale
 * and subscribes to the rectangle; each handler then only picks a target. StartScaleAnimation
 * swaps the running sequence for a new one that continues from the scale reached so far, so a
 * quick release does not jump.
 */
#include "game/frontend/ButtonPressEffect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace game {

void ButtonPressEffect::OnCreate() {
  originalScale = GetTransform().LocalScale();
  engine::UiRect* rect = Object().GetComponent<engine::UiRect>();
  if (!rect) {
    engine::Log::Warning(engine::Str("ButtonPressEffect on \"", Object().Name(), "\" has no interface rectangle"));
    return;
  }
  rect->onPointerDown.Add(*this, [this](const engine::PointerEventData& d) { OnPointerDown(d); });
  rect->onPointerUp.Add(*this, [this](const engine::PointerEventData& d) { OnPointerUp(d); });
  rect->onPointerExit.Add(*this, [this](const engine::PointerEventData& d) { OnPointerExit(d); });
}

void ButtonPressEffect::OnPointerDown(const engine::PointerEventData& /*data*/) {
  StartScaleAnimation(engine::Vec3(pressedScale));
}

void ButtonPressEffect::OnPointerUp(const engine::PointerEventData& /*data*/) { StartScaleAnimation(originalScale); }

void ButtonPressEffect::OnPointerExit(const engine::PointerEventData& /*data*/) { StartScaleAnimation(originalScale); }

void ButtonPressEffect::StartScaleAnimation(engine::Vec3 target) {
  if (scaleCoroutine_.IsRunning()) scaleCoroutine_.Stop();
  scaleCoroutine_ = StartSequence(ScaleTo(target));
}

engine::Sequence ButtonPressEffect::ScaleTo(engine::Vec3 target) {
  engine::Transform& t = GetTransform();
  for (;;) {
    const engine::Vec3 scale = t.LocalScale();
    // The steps shrink with the distance left, so the last 0.001 is snapped to end the sequence on
    // the exact target.
    if (glm::distance(scale, target) <= 0.001f) {
      t.SetLocalScale(target);
      co_return;
    }
    // Share of the remaining distance covered this frame: speed 10 over 0.02 s gives 0.2, so 1
    // towards 0.95 moves to 0.99. The upper clamp keeps a long frame from overshooting.
    const float f = std::clamp(engine::Time::UnscaledDeltaTime() * animationSpeed, 0.0f, 1.0f);
    t.SetLocalScale(scale + (target - scale) * f);
    co_await engine::NextFrame();
  }
}

}  // namespace game
