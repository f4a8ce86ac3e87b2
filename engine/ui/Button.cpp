/*
 * Decides whether a press counts and which tint goes with the current state; clicks made from code
 * pass the same interactable check.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"

namespace engine {

void Button::OnCreate() {
  if (!targetImage) targetImage = Object().GetComponent<Image>();
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && PanelGroup::StateAt(Object()).interactable;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

Vec4 Button::Tint(bool groupsInteractable, bool pressed) const {
  // Disabled wins over pressed, so a held button that gets disabled shows the disabled colour.
  if (!interactable || !groupsInteractable) return disabledColour;
  return pressed ? pressedColour : normalColour;
}

}  // namespace engine
