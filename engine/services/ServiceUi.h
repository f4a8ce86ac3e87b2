#pragma once
// The few interface pieces the platform services draw for themselves on the desktop (house
// advertisements, the banner, the rating thanks): a layer above every scene's interface, boxes
// placed by anchors, captions and a button. Layers survive scene loads, like the overlays of a
// phone's SDK, and go only when their owner removes them.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {

class ServiceUi {
 public:
  // Drawn above the game's canvases (their sort orders are far below).
  static constexpr int kLayerOrder = 10000;

  // A screen canvas of its own, on a root object that survives scene loads.
  static SceneObject& Layer(World& world, std::string name, int sortOrder = kLayerOrder);
  // A rectangle spanning the parent between two anchors (0..1, y down), inset by `margin`
  // canvas units on every side, filled with `colour` (no picture when it is transparent).
  static SceneObject& Box(World& world, std::string name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                          Vec4 colour, float margin = 0);
  static Label& Caption(World& world, std::string name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                        std::string text, float fontSize);
  static Button& TextButton(World& world, std::string name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                            std::string caption);
};

}  // namespace engine
