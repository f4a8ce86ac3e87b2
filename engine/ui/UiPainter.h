#pragma once
// Fills the screen's 2D draw list from the interface: every canvas in drawing order (world
// canvases projected into the view, when the renderer offers a projection), then the
// immediate labels of this frame. Pictures are tinted by their groups' opacity.
#include <string>
#include <vector>

#include "engine/core/DrawList2D.h"
#include "engine/ui/Rect2D.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Canvas;
class Image;
class Label;
class PointerRouter;
class UiTree;
struct UiNode;
struct UiFrame;

struct ImmediateLabel {
  Rect2D rect;  // pixels
  std::string text;
  TextStyle style;  // font size in pixels
};

class UiPainter {
 public:
  void Build(UiTree& tree, const PointerRouter& pointers, const std::vector<ImmediateLabel>& immediate,
             size_t immediateCount, DrawList2D& list);

 private:
  struct Pass;
  void Visit(Pass& pass, const UiNode& node);
  void DrawImage(Pass& pass, Image& image, const UiNode& node);
  void DrawText(Pass& pass, const TextLayout& layout, const UiFrame& frame, float pixelsPerUnit, float alpha);
  TextLayout scratch_;
};

}  // namespace engine
