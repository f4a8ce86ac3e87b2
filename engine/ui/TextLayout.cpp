/*
 * Turns a text into positioned glyph quads. Build parses it into runs, flattens these into one
 * item per code point, has BreakLines cut the items into lines, then aligns the lines and writes
 * the quads. items_ and itemMetrics_ run in parallel and lines hold index ranges into them, so
 * both must be complete before breaking starts. BreakLines only appends to lines_, so it has to be
 * cleared before each pass.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

FontStyle StyleOf(bool bold, bool italic) {
  if (bold && italic) return FontStyle::BoldItalic;
  if (bold) return FontStyle::Bold;
  return italic ? FontStyle::Italic : FontStyle::Normal;
}

// Never below 1: size 24 at 0.01 pixels per unit rounds to 0 and becomes 1.
int PixelSize(float size, float pixelsPerUnit) {
  return std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), 1, GlyphAtlas::kMaxPixelSize);
}

}  // namespace

void TextLayout::CloseLine(size_t begin, size_t end, const LineMetrics& empty) {
  Line line{begin, end};
  size_t last = end;
  while (last > begin && items_[last - 1].codepoint == ' ') --last;  // trailing spaces take no width
  // Trailing spaces still count towards the line's height, though not its width.
  for (size_t i = begin; i < end; ++i) {
    if (i < last) line.width += items_[i].glyph.advance;
    line.ascent = std::max(line.ascent, itemMetrics_[i].ascent);
    line.height = std::max(line.height, itemMetrics_[i].lineHeight);
  }
  // Without items there is nothing to measure, so a blank line takes the height of the label's own
  // font.
  if (begin == end) {
    line.ascent = empty.ascent;
    line.height = empty.lineHeight;
  }
  lines_.push_back(line);
}

void TextLayout::BreakLines(float width, bool wrap, const LineMetrics& empty) {
  size_t lineStart = 0;
  // SIZE_MAX means the current line has no space to break at.
  size_t lastSpace = SIZE_MAX;
  float x = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    const char32_t cp = items_[i].codepoint;
    if (cp == '\n') {
      CloseLine(lineStart, i, empty);
      lineStart = i + 1;
      lastSpace = SIZE_MAX;
      x = 0;
      continue;
    }
    const float advance = items_[i].glyph.advance;
    // Spaces never wrap but hang over the edge. Requiring i > lineStart leaves at least one glyph
    // on a line however narrow the box, and the 0.01 absorbs float rounding.
    if (wrap && cp != ' ' && i > lineStart && x + advance > width + 0.01f) {
      if (lastSpace != SIZE_MAX) {
        CloseLine(lineStart, lastSpace, empty);
        // The space at the break belongs to neither line.
        lineStart = lastSpace + 1;
      } else {
        CloseLine(lineStart, i, empty);  // one word wider than the box breaks where it must
        lineStart = i;
      }
      lastSpace = SIZE_MAX;
      x = 0;
      // Carries over the part of the word already passed. With advances of 10 and width 45, "ab
      // cde" overflows at d; the new line starts at c, so x is 10.
      for (size_t k = lineStart; k < i; ++k) x += items_[k].glyph.advance;
    }
    if (cp == ' ') lastSpace = i;
    x += advance;
  }
  // Runs even with no items left, so an empty text has one line.
  CloseLine(lineStart, items_.size(), empty);
}

void TextLayout::Build(std::string_view text, const TextStyle& style, Vec2 box, float pixelsPerUnit) {
  TextRun base;
  base.bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldItalic;
  base.italic = style.fontStyle == FontStyle::Italic || style.fontStyle == FontStyle::BoldItalic;
  base.colour = style.colour;
  base.size = style.fontSize;
  RichText::Parse(text, style.richText, base, runs_);

  GlyphAtlas& atlas = GlyphAtlas::Get();
  items_.clear();
  itemMetrics_.clear();
  lines_.clear();
  quads_.clear();
  for (const TextRun& run : runs_) {
    const FontStyle face = StyleOf(run.bold, run.italic);
    const int px = PixelSize(run.size, pixelsPerUnit);
    const LineMetrics metrics = atlas.Metrics(face, px);
    for (size_t pos = 0; pos < run.text.size();) {
      const char32_t cp = Utf8::Next(run.text, pos);
      // Dropped so that "\r\n" makes a single break.
      if (cp == '\r') continue;
      // A tab borrows the space's glyph but keeps its code point, so lines do not break at it.
      Glyph g = cp == '\n' ? Glyph{} : atlas.Find(face, px, cp == '\t' ? U' ' : cp);
      items_.push_back({cp, g, run.colour});
      itemMetrics_.push_back(metrics);
    }
  }
  const LineMetrics empty = atlas.Metrics(style.fontStyle, PixelSize(style.fontSize, pixelsPerUnit));
  BreakLines(box.x, style.wrap, empty);
  if (style.wrap && style.balanceLines && lines_.size() > 1) {
    // The narrowest width that still needs no more lines: greedy breaking never takes fewer
    // lines at a narrower width, so halving the range finds it.
    const size_t count = lines_.size();
    float lo = 0, hi = box.x;
    for (int step = 0; step < 14 && hi - lo > 0.5f; ++step) {
      const float mid = (lo + hi) * 0.5f;
      lines_.clear();
      BreakLines(mid, true, empty);
      (lines_.size() <= count ? hi : lo) = mid;
    }
    lines_.clear();
    // The last width tried may have needed too many lines, so break again at hi, which is known to
    // fit.
    BreakLines(hi, true, empty);
  }

  float total = 0, widest = 0;
  for (const Line& l : lines_) {
    total += l.height * style.lineSpacing;
    widest = std::max(widest, l.width);
  }
  content_ = {widest, total};

  const int align = static_cast<int>(style.alignment);
  // Relies on TextAlign listing three rows of three: Right is 5, giving column 1 and row 0.5.
  const float column = (align % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float row = (align / 3) * 0.5f;     // 0 top, 0.5 middle, 1 bottom
  // Negative when the text is taller than the box: 140 in 100, centred, starts at -20.
  float top = (box.y - total) * row;
  for (const Line& l : lines_) {
    const float baseline = std::round(top + l.ascent);
    float pen = std::round((box.x - l.width) * column);
    for (size_t i = l.begin; i < l.end; ++i) {
      const Item& it = items_[i];
      if (it.glyph.drawable) {
        // Only the drawn position is rounded; the pen keeps its fraction, so errors do not add up
        // along the line.
        const Vec2 p0{std::round(pen) + it.glyph.offset.x, baseline + it.glyph.offset.y};
        quads_.push_back({p0, p0 + it.glyph.size, it.glyph.uv0, it.glyph.uv1, it.colour});
      }
      pen += it.glyph.advance;
    }
    top += l.height * style.lineSpacing;
  }
}

}  // namespace engine
