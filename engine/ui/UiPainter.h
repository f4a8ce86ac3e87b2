#pragma once
// Fills the screen's 2D draw list from the interface: the world canvases projected into the
// view (when the renderer offers a projection), farthest first so that a nearer one covers a
// farther one, each faded as the camera comes close to it; then the screen canvases by sort
// order, then the immediate labels of this frame. Pictures are tinted by their groups' opacity.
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
  // Sets the pass up for a world canvas: its scale on screen and its fade; false when it is
  // not shown (behind the camera, no projection, faded out).
  bool BeginWorld(Pass& pass, Canvas& canvas) const;
  void DrawImage(Pass& pass, Image& image, const UiNode& node, float alpha);
  void DrawText(Pass& pass, const TextLayout& layout, const UiFrame& frame, float pixelsPerUnit, float alpha);
  TextLayout scratch_;
  struct DepthOrder {
    float depth;
    size_t index;
    Canvas* canvas;
  };
  std::vector<DepthOrder> worldOrder_;  // this frame's world canvases, farthest first
};

}  // namespace engine
