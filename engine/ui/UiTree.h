#pragma once
// The interface as the frame sees it: the canvases that exist, walked depth first in drawing
// order (parents before children, earlier siblings before later ones, canvases by sort
// order), with each rectangle's frame and its groups' state; and the hit test that finds the
// element a pointer lands on, topmost first.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class VerticalLayout;

struct UiNode {
  SceneObject* object = nullptr;
  UiRect* rect = nullptr;  // null for objects without a rectangle (they pass their parent's frame on)
  Canvas* canvas = nullptr;
  UiFrame frame;
  GroupState group;
};

class UiTree {
 public:
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Add(VerticalLayout& layout);
  void Remove(VerticalLayout& layout);

  // Live canvases in drawing order: world canvases first, then screen ones by sort order.
  const std::vector<Canvas*>& Canvases();
  using Visitor = std::function<void(const UiNode&)>;
  // Every active object under the canvas (the canvas's own object first).
  static void Walk(Canvas& canvas, const Visitor& visit);

  // The element that handles a pointer at `pixels`: the topmost element hit, or the nearest
  // one above it with pointer handlers or a button. Nothing when the topmost hit has no
  // handler (it stops the pointer) or nothing is hit.
  Ref<UiRect> Raycast(Vec2 pixels);
  // Places every layout's children, innermost layouts first.
  void RebuildLayouts();

 private:
  static void WalkObject(SceneObject& object, const UiNode& parent, const Visitor& visit);
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<Ref<VerticalLayout>> layouts_;
  std::vector<std::pair<int, VerticalLayout*>> layoutOrder_;
};

}  // namespace engine
