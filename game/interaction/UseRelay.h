#pragma once
// Hands the crosshair's use of one part of a thing to the component that works the whole, so
// that every part answers alike: either door of a wardrobe swings both. It offers itself when
// the target would, and does nothing once the target is gone.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"

namespace game {

class UseRelay : public engine::Component, public IInteractable {
 public:
  engine::Ref<IInteractable> target;

  bool CanInteract(const engine::SceneObject* carriedObj) override;
  void Interact() override;
};

}  // namespace game
