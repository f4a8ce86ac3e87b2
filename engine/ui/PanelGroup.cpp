/*
 * Combines the opacity and input flags of the groups on an object and its ancestors into one
 * state.
 */
#include "engine/ui/PanelGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void PanelGroup::ApplyTo(GroupState& state) const {
  if (!Enabled()) return;
  // An inner group cannot undo an outer one: 0.5 inside 0.5 gives 0.25.
  state.alpha *= math::Clamp01(alpha);
  state.interactable = state.interactable && interactable;
  state.blocksInput = state.blocksInput && blocksInput;
}

GroupState PanelGroup::StateAt(const SceneObject& object) {
  GroupState state;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (const PanelGroup* g = t->Object().GetComponent<PanelGroup>()) g->ApplyTo(state);
  return state;
}

}  // namespace engine
