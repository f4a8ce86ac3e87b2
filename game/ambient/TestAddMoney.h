#pragma once
// A tester's object for the monster's ragdoll: each use logs itself, drops the monster as a
// ragdoll and has it stand up again 5 seconds later (each use schedules its own rising, so the
// first one already ends a second use's fall). Usable whatever the player holds.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"

namespace game {

class BazuBazuAI;

class TestAddMoney : public engine::Component, public IInteractable {
 public:
  static constexpr const char* kUsedLog = "? Etkileşim başarılı: ";
  static constexpr float kRagdollSeconds = 5;

  engine::Ref<BazuBazuAI> bazuBazu;

  bool CanInteract(const engine::SceneObject* /*carried*/) override { return true; }
  void Interact() override;
  // The monster stands up again.
  void Opne();
};

}  // namespace game
