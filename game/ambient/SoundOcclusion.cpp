/*
 * Works in two steps that share a pair of lists parallel to the sources. A timed pass casts rays
 * and stores a target of 0 or 1 for each source; every frame then glides the clearness toward it
 * and maps that to gain and treble.
 */
#include "game/ambient/SoundOcclusion.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {
using namespace engine;

namespace {
// What lies within this of either end is the listener's or the source's own body.
constexpr float kEndMargin = 0.35f;
}  // namespace

bool SoundOcclusion::Blocked(const Vec3& ears, const Vec3& source) const {
  const Vec3 way = source - ears;
  const float length = glm::length(way);
  // Points this close leave no ray once both margins are cut. The negated test also turns away a
  // length that is not a number.
  if (!(length > 2.0f * kEndMargin)) return false;
  const Vec3 direction = way / length;
  // Trimmed at both ends: points 5 units apart are tested over 4.3.
  const auto hit = PhysicsWorld::Of(GetWorld()).Raycast(ears + direction * kEndMargin, direction,
                                                        length - 2.0f * kEndMargin, blockers, QueryTriggers::Ignore);
  return hit.has_value();
}

void SoundOcclusion::OnUpdate() {
  // Both lists keep their size while the watched set stays the same: nothing allocated a frame.
  if (clearness_.size() != sources.size()) {
    clearness_.resize(sources.size(), 1.0f);
    target_.resize(sources.size(), 1.0f);
  }
  const float dt = Time::DeltaTime();
  untilCheck_ -= dt;
  const AudioListener* ears = AudioWorld::Of(GetWorld()).ActiveListener();
  // Without a listener the targets hold and the timer stays expired, so a check runs as soon as
  // one returns.
  if (untilCheck_ <= 0.0f && ears) {
    untilCheck_ = checkSeconds;
    const Vec3 at = ears->GetTransform().Position();
    for (size_t i = 0; i < sources.size(); ++i) {
      const AudioSource* s = sources[i].Get();
      target_[i] = s && Blocked(at, s->GetTransform().Position() + math::kUp * aimHeight) ? 0.0f : 1.0f;
    }
  }
  const float step = glideSeconds > 0.0f ? dt / glideSeconds : 1.0f;
  for (size_t i = 0; i < sources.size(); ++i) {
    AudioSource* s = sources[i].Get();
    float& c = clearness_[i];
    // With a glide of 0.25 s, a frame of 0.05 s moves by 0.2, so a full change takes five frames.
    c = c < target_[i] ? std::min(target_[i], c + step) : std::max(target_[i], c - step);
    if (!s) continue;
    s->occlusion.gain = math::Lerp(occludedGain, 1.0f, c);
    s->occlusion.highFrequencyGain = math::Lerp(occludedTreble, 1.0f, c);
  }
}

}  // namespace game
