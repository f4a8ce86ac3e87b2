/*
 * Each use takes both the trigger and the sound from the state before the toggle, so isOpen_ must
 * flip last; unassigned parts are skipped.
 */
#include "game/delivery/TruckDoorController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"

namespace game {

void TruckDoorController::Interact() {
  if (animator) animator->SetTrigger(isOpen_ ? "Close" : "Open");
  const engine::AudioClipPtr& sound = isOpen_ ? closeSound : openSound;
  if (audioSource && sound) audioSource->PlayOneShot(sound);
  isOpen_ = !isOpen_;
}

void TruckDoorController::Report(engine::ReportFields& fields) const { fields.Set("isOpen", isOpen_); }

}  // namespace game
