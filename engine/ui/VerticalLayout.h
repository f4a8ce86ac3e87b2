#pragma once
// Stacks the shown child rectangles top to bottom with spacing, inside padding. Layouts are
// rebuilt every frame before input and drawing; RebuildNow places the children at once, so a
// row added this frame can be read where it will be drawn.
#include "engine/scene/Component.h"

namespace engine {

class UiRect;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayout : public Component {
 public:
  float spacing = 0;
  Padding padding;
  bool controlChildWidth = true;  // children as wide as the inside of the padding
  bool fitHeight = false;         // this rectangle as tall as its rows

  void RebuildNow();
  // Rebuilds every layout in the subtree of `root`, innermost first.
  static void RebuildTree(SceneObject& root);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
