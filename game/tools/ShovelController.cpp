/*
 * Dig and EmptyDig both go through Swing, which checks the cool-down, stamps the time and triggers
 * the animation, so the two share one cool-down and a refused swing gives neither dust nor sound.
 */
#include "game/tools/ShovelController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"

namespace game {

// With a cool-down of 1.5, a swing at 10 s allows the next from 11.5 s.
bool ShovelController::CanDig() const { return engine::Time::GameTime() >= lastDigTime_ + digCooldown; }

bool ShovelController::Swing() {
  if (!CanDig()) return false;
  lastDigTime_ = engine::Time::GameTime();
  if (animator) animator->SetTrigger(kDigTrigger);
  return true;
}

void ShovelController::Dig() {
  if (!Swing()) return;
  if (digParticles) digParticles->Play();
  if (audioSource && digSound) audioSource->PlayOneShot(digSound);
}

void ShovelController::EmptyDig() {
  if (!Swing()) return;
  if (audioSource && emptyDigSound) audioSource->PlayOneShot(emptyDigSound);
}

void ShovelController::Report(engine::ReportFields& fields) const { fields.Set("CanDig", CanDig()); }

}  // namespace game
