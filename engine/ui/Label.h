#pragma once
// Text in a rectangle: DejaVu Sans (bold, oblique), size, colour, alignment, wrapping, line
// breaks ("\n" and <br>) and rich text (<b>, <i>, <color=#RRGGBB[AA]>, <size=N>, nested).
// UTF-8; Turkish letters and symbols are drawn, characters the font lacks show a box.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Label : public Component {
 public:
  std::string text;
  TextStyle style;
  bool raycastTarget = false;  // labels let pointers through unless asked

  void SetText(std::string value) { text = std::move(value); }
  // The text laid out in a box of `boxPixels` at `pixelsPerUnit`; kept until something changes.
  const TextLayout& Layout(Vec2 boxPixels, float pixelsPerUnit);
  // Size the text needs at this width (canvas units); an unbounded width gives one line a break.
  Vec2 PreferredSize(float width = 1e9f);

 private:
  TextLayout layout_;
  std::string laidText_;
  TextStyle laidStyle_;
  Vec2 laidBox_{-1};
  float laidScale_ = -1;
  uint64_t laidGeneration_ = 0;
};

}  // namespace engine
