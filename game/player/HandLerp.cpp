/*
 * Blends from the remembered rotation toward the tracked facing and stores the result for the next
 * frame.
 */
#include "game/player/HandLerp.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace game {
using namespace engine;

void HandLerp::OnLateUpdate() {
  if (!handTrack) {
    Log::Warning(kMissingTrackWarning);
    return;
  }
  const Transform& track = handTrack->GetTransform();
  Transform& self = GetTransform();
  const Quat current = last_.value_or(self.Rotation());
  const Quat target = math::LookRotation(track.Forward());
  // At speed 10 a 0.02 s frame covers a fifth of the blend; the clamp keeps frames over 0.1 s from
  // overshooting.
  const float t = std::clamp(Time::DeltaTime() * rotationLerpSpeed, 0.0f, 1.0f);
  self.SetPositionAndRotation(track.Position(), math::Nlerp(current, target, t));
  last_ = self.Rotation();
}

}  // namespace game
