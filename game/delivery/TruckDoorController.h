#pragma once
// The truck's door: each use opens or closes it by animation ("Open" / "Close") with its sound.
// Usable whatever the player holds; the truck closes an open door itself before it leaves.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class TruckDoorController : public engine::Component, public IInteractable {
 public:
  engine::Ref<engine::Animator> animator;  // triggers "Open" and "Close"
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr openSound;
  engine::AudioClipPtr closeSound;

  bool CanInteract(const engine::SceneObject* /*carriedObj*/) override { return true; }
  // Toggles the door; `IsOpen` follows the request, not the animation.
  void Interact() override;
  bool IsOpen() const { return isOpen_; }

  void Report(engine::ReportFields& fields) const override;

 private:
  bool isOpen_ = false;
};

}  // namespace game
