#pragma once
// The treasure chest: a usable object that opens once, with its animation ("open"), sound and
// effect. Opening takes it out of play: the tag goes, the box collider is switched off and this
// component removes itself, so the crosshair no longer offers the chest.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleEffect;
}  // namespace engine

namespace game {

class TreasureBox : public engine::Component, public IInteractable {
 public:
  static constexpr const char* kOpenTrigger = "open";
  static constexpr const char* kUntagged = "Untagged";

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr openSound;
  engine::Ref<engine::ParticleEffect> openEffect;

  // True while the chest is closed, whatever the hand holds.
  bool CanInteract(const engine::SceneObject* carriedObj) override;
  void Interact() override;
  bool IsOpened() const { return isOpened_; }

  void Report(engine::ReportFields& fields) const override;

 private:
  bool isOpened_ = false;
};

}  // namespace game
