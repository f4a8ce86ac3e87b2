#pragma once
// Labels drawn from Component::OnDrawOverlay, for this frame only (the performance overlay).
// Rectangles and font sizes are in screen pixels.
#include <string_view>

#include "engine/ui/Rect2D.h"
#include "engine/ui/TextStyle.h"

namespace engine {

class UiImmediate {
 public:
  static void Label(const Rect2D& pixels, std::string_view text, const TextStyle& style);
};

}  // namespace engine
