/*
 * Reads a font file into memory and answers glyph lookups, measurements and coverage bitmaps from
 * it through stb_truetype. Until Load has succeeded, the queries give zeros or an empty bitmap.
 * Measurements are in font units, which the factor from Scale turns into pixels.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

// stb_truetype keeps a pointer to the file's bytes, not a copy, so data_ must stay unchanged while
// a face is in use.
struct FontFace {
  stbtt_fontinfo info;
};

Font::Font() = default;
// Defined here because unique_ptr needs the complete FontFace to delete it.
Font::~Font() = default;

bool Font::Load(const std::string& path) {
  // Goes first, as it points into the bytes about to be replaced; a failed load therefore leaves
  // no face.
  face_.reset();
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    Log::Warning(Str("font file ", path.empty() ? "(none)" : path, " not found: its text is not drawn"));
    return false;
  }
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto face = std::make_unique<FontFace>();
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (data_.size() < 12 || offset < 0 || !stbtt_InitFont(&face->info, data_.data(), offset)) {
    Log::Warning(Str("font file ", path, " is not a TrueType font: its text is not drawn"));
    return false;
  }
  face_ = std::move(face);
  return true;
}

int Font::GlyphIndex(char32_t codepoint) const {
  return face_ ? stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) : 0;
}

float Font::Scale(float pixelSize) const {
  return face_ ? stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize) : 0.0f;
}

void Font::VerticalMetrics(int& ascent, int& descent, int& lineGap) const {
  ascent = descent = lineGap = 0;
  if (face_) stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
}

int Font::Advance(int glyph) const {
  int advance = 0, bearing = 0;
  if (face_) stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
  return advance;
}

void Font::Rasterise(int glyph, float scale, std::vector<uint8_t>& coverage, int& width, int& height, int& x0,
                     int& y0) const {
  width = height = x0 = y0 = 0;
  coverage.clear();
  if (!face_ || stbtt_IsGlyphEmpty(&face_->info, glyph)) return;
  int x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  width = x1 - x0;
  height = y1 - y0;
  if (width <= 0 || height <= 0) {
    width = height = 0;
    return;
  }
  coverage.assign(static_cast<size_t>(width) * height, 0);
  // The stride equals the width, so rows are packed without padding, as the atlas expects when it
  // copies them.
  stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), width, height, width, scale, scale, glyph);
}

}  // namespace engine
