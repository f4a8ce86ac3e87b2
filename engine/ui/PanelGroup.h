#pragma once
// A group of interface elements shown and hidden together. Opacity multiplies down nested
// groups; a non-interactable group's buttons do not react; a group that does not block input
// lets pointers pass through everything in it to what lies beneath.
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksInput = true;
};

class PanelGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksInput = true;

  void Show() { Set(true); }
  void Hide() { Set(false); }
  // Shown is (1, on, on); hidden is (0, off, off).
  void Set(bool shown) {
    alpha = shown ? 1.0f : 0.0f;
    interactable = blocksInput = shown;
  }
  // What the groups on `object` and above it make of it.
  static GroupState StateAt(const SceneObject& object);
  void ApplyTo(GroupState& state) const;
};

}  // namespace engine
