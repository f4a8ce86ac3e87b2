#pragma once
// Something in the world the player can use by looking at it and pressing interact: a station
// of the kitchen, a door, money on the ground. The targeting asks CanInteract every frame the
// object is under the crosshair, with what the hand holds (null for empty hands), and calls
// Interact when the player presses the button. Implemented by components beside Component.
namespace engine {
class SceneObject;
}

namespace game {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual bool CanInteract(const engine::SceneObject* carriedObj) = 0;
  virtual void Interact() = 0;
};

}  // namespace game
