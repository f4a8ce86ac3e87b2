#pragma once
// How a label's text looks. Sizes are in the canvas's units (pixels on a canvas at scale 1).
#include "engine/core/Math.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
  float fontSize = 24;
  Vec4 colour{1};
  FontStyle fontStyle = FontStyle::Normal;
  TextAlign alignment = TextAlign::TopLeft;
  bool wrap = true;       // break lines at spaces to fit the width
  // Wrapped text is broken into lines of even length (as many lines as the width needs, each
  // as short as that allows), so that no word is left alone on the last line.
  bool balanceLines = false;
  bool richText = true;   // read <b>, <i>, <color>, <size> and <br>
  float lineSpacing = 1;  // multiple of the font's line height

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
