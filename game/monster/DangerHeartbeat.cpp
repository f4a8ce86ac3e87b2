/*
 * Turns the monster's state and distance into a wanted level, moves level_ towards it at a steady
 * rate each frame, and derives the heartbeat's volume and pitch from level_.
 */
#include "game/monster/DangerHeartbeat.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/monster/BazuBazuAI.h"

namespace game {
using namespace engine;

float DangerHeartbeat::Wanted() const {
  const BazuBazuAI* m = monster.Get();
  if (!m || m->isPassive || !m->Object().ActiveInHierarchy()) return 0.0f;
  const bool hunting = m->state == BazuBazuAI::AIState::Chase || m->state == BazuBazuAI::AIState::Search;
  if (!hunting) return 0.0f;
  const float d = glm::distance(GetTransform().Position(), m->GetTransform().Position());
  // Equal or swapped distances would make the division below meaningless, so they act as a plain
  // on/off threshold.
  if (farMetres <= nearMetres) return d <= nearMetres ? 1.0f : 0.0f;
  // With the default distances, 18 m gives (30 - 18) / 24 = 0.5.
  return math::Clamp01((farMetres - d) / (farMetres - nearMetres));
}

void DangerHeartbeat::OnUpdate() {
  const float dt = Time::DeltaTime();
  const float step = riseSeconds > 0.0f ? dt / riseSeconds : 1.0f;
  const float want = Wanted();
  level_ = level_ < want ? std::min(want, level_ + step) : std::max(want, level_ - step);
  AudioSource* s = beat.Get();
  if (!s || !s->clip) return;
  s->volume = math::Clamp01(maxVolume * level_);
  s->pitch = math::Lerp(calmPitch, racingPitch, level_);
  if (level_ > 0.0f && !s->IsPlaying()) {
    s->loop = true;
    s->Play();
  } else if (level_ <= 0.0f && s->IsPlaying()) {
    s->Stop();
  }
}

}  // namespace game
