#pragma once
// What a pointer handler is told: where the pointer is now (screen pixels, origin top left),
// how far it moved since its last event, and which finger it is. A finger keeps its id from
// touch to release; the mouse and the desktop adapter's virtual fingers have negative ids.
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
  Vec2 position{0};
  Vec2 delta{0};
  int pointerId = 0;
  Vec2 pressPosition{0};  // where this finger went down

  // A finger on the screen, rather than a pointer the desktop makes of a mouse, keys or a pad.
  bool IsTouch() const { return pointerId >= 0; }
};

}  // namespace engine
