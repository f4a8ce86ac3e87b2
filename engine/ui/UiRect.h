#pragma once
// A rectangle of the interface, placed in its parent's rectangle (or its canvas) by anchors,
// pivot, position and size, as a phone interface is laid out. All in canvas units with the
// origin at the top left and y down: anchors (0, 0) are the parent's top left corner and
// (1, 1) its bottom right; the pivot is the point of this rectangle that anchoredPosition
// places, relative to the anchors' reference point. The object's local scale (x, y) scales
// the rectangle and its children about the pivot.
//
// Pointer handlers are bound here: a finger or click that lands on this rectangle (or on a
// picture or label inside it that has no handler of its own) calls them; the finger then
// keeps sending drag and up to it even outside it, until it lifts.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect2D.h"

namespace engine {

class Canvas;

// Maps a rectangle's own coordinates (pivot at the origin) to screen pixels, or to canvas
// units on a world canvas: out = origin + scale * local.
struct UiFrame {
  Vec2 origin{0};
  Vec2 scale{1};
  Rect2D local;  // the rectangle in its own coordinates
  Vec2 Map(Vec2 p) const { return origin + scale * p; }
  Rect2D Mapped() const { return Rect2D::FromCorners(Map(local.Min()), Map(local.Max())); }
};

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100, 100};

  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onDrag;
  Event<const PointerEventData&> onPointerUp;
  Event<const PointerEventData&> onPointerExit;

  // Fills the parent (anchors 0..1, no offset).
  void Stretch();
  // Anchors at the parent's top left; the rectangle's top left at `topLeft`, of `size`.
  void Place(Vec2 topLeft, Vec2 size);

  // Size in canvas units, including what the anchors stretch.
  Vec2 Size() const;
  // Where this rectangle is now, in screen pixels (canvas units on a world canvas).
  Rect2D ScreenRect() const { return Frame().Mapped(); }
  // The pivot's position in screen pixels; setting it moves anchoredPosition to match.
  Vec2 ScreenPosition() const { return Frame().origin; }
  void SetScreenPosition(Vec2 pixels);

  UiFrame Frame() const;
  // This rectangle's frame inside a parent frame.
  UiFrame FrameIn(const UiFrame& parent) const;
  // The frame this rectangle is placed in: its parent rectangle's, or its canvas's.
  UiFrame ParentFrame() const;
  Canvas* GetCanvas() const;
  bool HasPointerHandlers() const {
    return !onPointerDown.Empty() || !onDrag.Empty() || !onPointerUp.Empty() || !onPointerExit.Empty();
  }

  // The frame at the root of a canvas (its whole area).
  static UiFrame CanvasFrame(const Canvas* canvas);
};

}  // namespace engine
