/*
 * Computes a rectangle's place on demand from its anchors, pivot, offset and size. Frame asks
 * ParentFrame for the nearest ancestor with a Canvas or UiRect, which recurses up to a root frame,
 * and FrameIn applies each placement on the way back. SetScreenPosition solves the same sum for
 * anchoredPosition.
 */
#include "engine/ui/UiRect.h"

#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::Stretch() {
  anchorMin = Vec2{0};
  anchorMax = Vec2{1};
  anchoredPosition = Vec2{0};
  sizeDelta = Vec2{0};
}

void UiRect::Place(Vec2 topLeft, Vec2 size) {
  anchorMin = anchorMax = Vec2{0};
  sizeDelta = size;
  // Uses the pivot as it is now, so set that first. Top left (10, 20), size (100, 40) and a
  // centred pivot give (60, 40).
  anchoredPosition = topLeft + pivot * size;
}

UiFrame UiRect::CanvasFrame(const Canvas* canvas) {
  UiFrame f;
  if (!canvas) {  // outside any canvas: the screen at one unit a pixel
    f.local = {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return f;
  }
  const Vec2 size = canvas->Size();
  f.local = {0, 0, size.x, size.y};
  f.scale = Vec2{canvas->ScaleFactor()};
  return f;
}

Canvas* UiRect::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

UiFrame UiRect::ParentFrame() const {
  for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
    SceneObject& o = t->Object();
    // The canvas is tested first because a UiRect on the same object stands for the whole canvas
    // area.
    if (Canvas* c = o.GetComponent<Canvas>()) return CanvasFrame(c);
    if (UiRect* r = o.GetComponent<UiRect>()) return r->Frame();
  }
  return CanvasFrame(nullptr);
}

UiFrame UiRect::FrameIn(const UiFrame& parent) const {
  const Rect2D& p = parent.local;
  const Vec2 aMin = p.Min() + anchorMin * p.Size();
  const Vec2 aMax = p.Min() + anchorMax * p.Size();
  // With anchors 0 to 1 in a parent 400 wide, a sizeDelta of -40 gives 360.
  const Vec2 size = glm::max(aMax - aMin + sizeDelta, Vec2{0});
  const Vec2 pivotAt = glm::mix(aMin, aMax, pivot) + anchoredPosition;
  const Vec3 s = GetTransform().LocalScale();
  UiFrame f;
  f.origin = parent.Map(pivotAt);
  f.scale = parent.scale * Vec2{s.x, s.y};
  // The pivot is the local origin, so scaling leaves it in place.
  f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return f;
}

UiFrame UiRect::Frame() const {
  if (Canvas* own = Object().GetComponent<Canvas>()) return CanvasFrame(own);
  return FrameIn(ParentFrame());
}

Vec2 UiRect::Size() const { return Frame().local.Size(); }

void UiRect::SetScreenPosition(Vec2 pixels) {
  if (Object().GetComponent<Canvas>()) return;  // a canvas's own rectangle is its whole area
  const UiFrame parent = ParentFrame();
  // A zero scale cannot be divided by, so 1 stands in.
  const Vec2 safe{parent.scale.x != 0 ? parent.scale.x : 1.0f, parent.scale.y != 0 ? parent.scale.y : 1.0f};
  const Vec2 pivotAt = (pixels - parent.origin) / safe;
  const Rect2D& p = parent.local;
  const Vec2 aMin = p.Min() + anchorMin * p.Size();
  const Vec2 aMax = p.Min() + anchorMax * p.Size();
  anchoredPosition = pivotAt - glm::mix(aMin, aMax, pivot);
}

}  // namespace engine
