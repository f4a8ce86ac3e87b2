#pragma once
// A pressable element: a finger that goes down and comes up on it clicks it, if it and every
// group above it are interactable. Its target image is tinted while pressed and when disabled.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Image;

class Button : public Component {
 public:
  Event<> onClick;
  bool interactable = true;
  Vec4 normalColour{1};
  Vec4 pressedColour{0.78f, 0.78f, 0.78f, 1};
  Vec4 disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Image> targetImage;  // the image on this object unless set

  // Its own flag and its groups' together.
  bool IsInteractable() const;
  // Calls the click handlers as a finger's click would (when interactable).
  bool Click();
  Vec4 Tint(bool groupsInteractable, bool pressed) const;

 protected:
  void OnCreate() override;
};

}  // namespace engine
