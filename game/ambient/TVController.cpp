/*
 * Compares the player's distance with a range each frame and switches the set at the edges. isTVOn
 * makes each change happen once, and timeSinceFar delays only the switch off. Both directions go
 * through Switch, then start or stop the picture's sound.
 */
#include "game/ambient/TVController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {

void TVController::OnStart() {
  if (!player)
    engine::Log::Warning(engine::Str("television ", kitchen::Where(Object()), " has no player; it never switches on"));
  if (!tvAnimator || !tvAudioSource || !noiseAudioSource)
    engine::Log::Warning(engine::Str("television ", kitchen::Where(Object()),
                                     " lacks its animator or a sound source; those parts are skipped"));
}

void TVController::OnUpdate() {
  if (!player) return;
  // Measured in three dimensions, so height counts as well.
  const float d = glm::distance(player->GetTransform().Position(), GetTransform().Position());
  if (d <= activationDistance) {
    if (!isTVOn) TurnOnTV();
    // Any frame in range clears the count, so 1.9 s away followed by a brief return starts again
    // from 0.
    timeSinceFar = 0;
  } else if (isTVOn) {
    timeSinceFar += engine::Time::DeltaTime();
    if (timeSinceFar >= delayBeforeOff) TurnOffTV();
  }
}

void TVController::TurnOnTV() {
  Switch(true, kOnTrigger, tvOnClip);
  if (noiseAudioSource) noiseAudioSource->Play();
}

void TVController::TurnOffTV() {
  Switch(false, kOffTrigger, tvOffClip);
  if (noiseAudioSource) noiseAudioSource->Stop();
}

void TVController::Switch(bool on, const char* trigger, const engine::AudioClipPtr& clip) {
  // Recorded even when the animator or sounds are missing; otherwise OnUpdate would switch again
  // every frame.
  isTVOn = on;
  if (tvAnimator) tvAnimator->SetTrigger(trigger);
  if (tvAudioSource && clip) tvAudioSource->PlayOneShot(clip);
}

void TVController::Report(engine::ReportFields& fields) const {
  fields.Set("isTVOn", isTVOn);
  fields.Set("timeSinceFar", timeSinceFar);
}

}  // namespace game
