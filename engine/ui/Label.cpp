/*
 * Keeps a label's text layout and builds it again when the text, style, box, scale or atlas
 * generation has changed; measuring the preferred size leaves that layout alone.
 */
#include "engine/ui/Label.h"

namespace engine {

const TextLayout& Label::Layout(Vec2 boxPixels, float pixelsPerUnit) {
  const uint64_t generation = GlyphAtlas::Get().Generation();
  if (laidText_ != text || !(laidStyle_ == style) || laidBox_ != boxPixels || laidScale_ != pixelsPerUnit ||
      laidGeneration_ != generation) {
    layout_.Build(text, style, boxPixels, pixelsPerUnit);
    laidText_ = text;
    laidStyle_ = style;
    laidBox_ = boxPixels;
    laidScale_ = pixelsPerUnit;
    // Read again, in case building the layout raised it.
    laidGeneration_ = GlyphAtlas::Get().Generation();
  }
  return layout_;
}

Vec2 Label::PreferredSize(float width) {
  TextLayout measure;
  measure.Build(text, style, Vec2{width, 0}, 1.0f);
  return measure.ContentSize();
}

}  // namespace engine
