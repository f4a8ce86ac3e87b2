#pragma once
// A tester's station: usable only while the hand holds flour, a broken egg or a whisk, and a
// use just logs itself. Tagged "Pickable", it is offered for pick-up to empty hands instead.
#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"

namespace game {

class TestInteractable : public engine::Component, public IInteractable {
 public:
  static constexpr const char* kUsedLog = "✅ Etkileşim başarılı: ";
  static constexpr std::array<std::string_view, 3> kAccepted{"Flour", "BrokenEgg", "Whisk"};

  bool CanInteract(const engine::SceneObject* carried) override;
  void Interact() override;
};

}  // namespace game
