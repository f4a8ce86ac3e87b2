/*
 * Interact opens the chest in a single pass: it sets isOpened_ first, so a second call returns at
 * once, plays whatever animation, sound and effect are linked, and then withdraws the chest from
 * use.
 */
#include "game/tools/TreasureBox.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {

bool TreasureBox::CanInteract(const engine::SceneObject* /*carriedObj*/) { return !isOpened_; }

void TreasureBox::Interact() {
  if (isOpened_) return;
  isOpened_ = true;
  if (animator) animator->SetTrigger(kOpenTrigger);
  if (audioSource && openSound) audioSource->PlayOneShot(openSound);
  if (openEffect) openEffect->Play();
  engine::SceneObject& chest = Object();
  chest.SetTag(kUntagged);
  if (engine::BoxCollider* box = chest.GetComponent<engine::BoxCollider>())
    box->SetEnabled(false);
  else
    engine::Log::Warning(engine::Str("treasure chest \"", chest.Name(), "\" has no box collider to switch off"));
  // This destroys the component and not the chest object, and it comes last because the steps
  // above still use the component's members.
  GetWorld().Destroy(*this);
}

void TreasureBox::Report(engine::ReportFields& fields) const { fields.Set("isOpened", isOpened_); }

}  // namespace game
