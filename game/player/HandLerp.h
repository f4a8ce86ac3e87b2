#pragma once
// Keeps the first-person hand on a tracked point of the view: it takes the point's position
// every frame and turns toward the point's facing with a smooth lag, so the hand sways slightly
// behind fast turns. The lag is measured in the world: the hand starts each frame from the
// facing it had at the end of the last one, even when it rides on a parent that turned.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class HandLerp : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> handTrack;
  float rotationLerpSpeed = 10.0f;

  static constexpr const char* kMissingTrackWarning = "HandTrack objesi atanmamış!";

 protected:
  void OnLateUpdate() override;

 private:
  std::optional<engine::Quat> last_;
};

}  // namespace game
