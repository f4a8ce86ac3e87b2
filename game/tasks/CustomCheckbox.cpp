/*
 * Keeps one checklist row in step with its ticked state: Tick and Untick both go through
 * SetChecked, which stores the state and then updates the picture, the motion and the sound. Scene
 * parts are tested before use, so a row without some of them still keeps its state.
 */
#include "game/tasks/CustomCheckbox.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

void CustomCheckbox::OnCreate() { anim_ = Object().GetComponent<engine::Animator>(); }

void CustomCheckbox::Setup(std::string id, std::string text) {
  id_ = std::move(id);
  if (label) label->SetText(std::move(text));
  if (audioSource && spawnClip) audioSource->PlayOneShot(spawnClip);
}

void CustomCheckbox::Tick() { SetChecked(true, checkClip); }
void CustomCheckbox::Untick() { SetChecked(false, uncheckClip); }

// Ticking and unticking play the same "check" motion: the row pops either way.
void CustomCheckbox::SetChecked(bool checked, const engine::AudioClipPtr& sound) {
  // Stored first because UpdateVisual reads isChecked_; repeating the same state still replays
  // motion and sound.
  isChecked_ = checked;
  UpdateVisual();
  if (anim_) anim_->SetTrigger("check");
  if (audioSource && sound) audioSource->PlayOneShot(sound);
}

void CustomCheckbox::UpdateVisual() {
  if (tickImage) tickImage->SetEnabled(isChecked_);
}

void CustomCheckbox::Report(engine::ReportFields& fields) const {
  fields.Set("id", id_);
  fields.Set("checked", isChecked_);
}

}  // namespace game
