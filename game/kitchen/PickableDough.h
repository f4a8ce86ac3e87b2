#pragma once
// A dough that can be taken from its station with empty hands: the mixed dough in the bowl and
// the rolled dough on the roller board. Taking it puts it in the hand first, then renews the
// station it came from, so the dough is never lost with the station it sat in.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"

namespace game {

class DoughRollerSequence;
class MixingBowlInteractable;

class PickableDough : public engine::Component, public IInteractable {
 public:
  engine::Ref<MixingBowlInteractable> bowlReference;
  engine::Ref<DoughRollerSequence> doughRollerReference;

  // True exactly with empty hands.
  bool CanInteract(const engine::SceneObject* carriedObj) override { return carriedObj == nullptr; }
  void Interact() override;
};

}  // namespace game
