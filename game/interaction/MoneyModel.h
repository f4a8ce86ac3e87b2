#pragma once
// Money lying on the ground: looking at it offers it, interact pockets 25 and the note is gone.
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"

namespace game {

class MoneyModel : public engine::Component, public IInteractable {
 public:
  static constexpr int kAmount = 25;

  bool CanInteract(const engine::SceneObject* carriedObj) override;
  void Interact() override;
};

}  // namespace game
