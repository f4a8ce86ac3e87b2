/*
 * Glides the breathing sound's volume towards a level chosen by the monster's state, and starts or
 * stops the loop as that volume leaves or reaches zero.
 */
#include "game/monster/MonsterBreathing.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/monster/BazuBazuAI.h"

namespace game {
using namespace engine;
using AIState = BazuBazuAI::AIState;

float MonsterBreathing::Wanted() const {
  const BazuBazuAI* m = monster.Get();
  if (!m || m->isPassive || m->isRagdoll || m->state == AIState::Stunned) return 0.0f;
  return m->state == AIState::Chase || m->state == AIState::Search ? huntingVolume : wanderingVolume;
}

void MonsterBreathing::OnUpdate() {
  AudioSource* s = breath.Get();
  if (!s || !s->clip) return;
  const float step = glideSeconds > 0.0f ? Time::DeltaTime() / glideSeconds : 1.0f;
  const float want = math::Clamp01(Wanted());
  // The source's own volume holds the progress of the glide, and min and max stop it from
  // overshooting. With glideSeconds at 2, going from 0 to 0.5 takes one second.
  s->volume = s->volume < want ? std::min(want, s->volume + step) : std::max(want, s->volume - step);
  if (s->volume > 0.0f && !s->IsPlaying() && s->IsActiveAndEnabled()) {
    s->loop = true;
    s->Play();
  } else if (s->volume <= 0.0f && s->IsPlaying()) {
    s->Stop();
  }
}

}  // namespace game
