#pragma once
// Label markup: <b>, <i>, <color=#RRGGBB> or #RRGGBBAA (or a few colour names), <size=N>, each
// closed by its </tag> and nestable, and <br> as a line break beside "\n". Unknown tags are
// shown as text. Faults never lose the text: an unclosed tag runs to the end, a closing tag
// with nothing open is dropped, a bad colour or size keeps the style it found.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
  std::string text;  // UTF-8; line breaks as '\n'
  bool bold = false;
  bool italic = false;
  Vec4 colour{1};
  float size = 0;

  bool SameStyle(const TextRun& o) const {
    return bold == o.bold && italic == o.italic && colour == o.colour && size == o.size;
  }
};

class RichText {
 public:
  // Splits `text` into runs of one style each, starting from `base` (its text is ignored).
  // Without markup every character is plain text; "\n" still breaks the line.
  static void Parse(std::string_view text, bool markup, const TextRun& base, std::vector<TextRun>& out);
  // A colour written as #RGB, #RRGGBB, #RRGGBBAA or a name; false when it is none of them.
  static bool ParseColour(std::string_view value, Vec4& out);
};

}  // namespace engine
