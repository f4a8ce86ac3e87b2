#pragma once
// Places the glyphs of one text in a box: markup into runs, runs into lines (wrapped at spaces,
// or inside a word too long for the line, evened out when the style asks), lines aligned in
// the box. Positions are pixels from
// the box's top left; the quads sample the glyph atlas.
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextStyle.h"

namespace engine {

struct GlyphQuad {
  Vec2 p0, p1;
  Vec2 uv0, uv1;
  Vec4 colour;
};

class TextLayout {
 public:
  // `pixelsPerUnit` turns font sizes into pixels (the canvas's scale).
  void Build(std::string_view text, const TextStyle& style, Vec2 boxPixels, float pixelsPerUnit);

  const std::vector<GlyphQuad>& Quads() const { return quads_; }
  const std::vector<TextRun>& Runs() const { return runs_; }
  // Width of the widest line and height of all lines, in pixels.
  Vec2 ContentSize() const { return content_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  float LineWidth(int line) const { return lines_.at(static_cast<size_t>(line)).width; }

 private:
  struct Item {
    char32_t codepoint;
    Glyph glyph;
    Vec4 colour;
  };
  struct Line {
    size_t begin, end;  // items [begin, end)
    float width = 0, ascent = 0, height = 0;
  };
  void BreakLines(float width, bool wrap, const LineMetrics& empty);
  void CloseLine(size_t begin, size_t end, const LineMetrics& empty);

  std::vector<TextRun> runs_;
  std::vector<Item> items_;
  std::vector<LineMetrics> itemMetrics_;
  std::vector<Line> lines_;
  std::vector<GlyphQuad> quads_;
  Vec2 content_{0};
};

}  // namespace engine
