/*
 * Caches rasterised glyphs in one shared texture and hands out their sizes, offsets and texture
 * coordinates. On a miss, Find picks a face, rasterises the glyph, finds it a place and copies it
 * into the picture. A glyph that does not fit only marks the atlas as full; BeginFrame does the
 * emptying, so coordinates already given out in that frame are not overwritten. Each restart
 * raises the generation, by which holders of old coordinates can tell that they are stale.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawList2D.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Indexed by FontStyle, so the order must follow that enum; entry 0 also stands in for the others.
constexpr const char* kFontFiles[4] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf",
                                       "fonts/DejaVuSans-Oblique.ttf", "fonts/DejaVuSans-BoldOblique.ttf"};

Picture BlankAtlas() {
  Picture p;
  p.width = p.height = GlyphAtlas::kSize;
  p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
  // Texel (0, 0) is opaque white: untextured quads may sample it.
  for (int i = 0; i < 4; ++i) p.rgba[i] = 255;
  return p;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
  static GlyphAtlas atlas;
  return atlas;
}

void GlyphAtlas::LoadFonts() {
  if (fontsLoaded_) return;
  // Set before trying, so that missing files are not looked for and warned about again.
  fontsLoaded_ = true;
  for (int i = 0; i < 4; ++i) {
    const std::string path = Resources::AssetPath(kFontFiles[i]);
    if (!path.empty()) fonts_[i].Load(path);
    else if (i == 0) Log::Warning(Str("font ", kFontFiles[i], " not found in the assets folder: text is not drawn"));
  }
}

bool GlyphAtlas::HasFonts() {
  LoadFonts();
  return fonts_[0].Loaded();
}

// The index written to glyphIndex belongs to the returned face and means nothing in another one.
const Font& GlyphAtlas::FaceFor(FontStyle style, char32_t codepoint, int& glyphIndex) {
  LoadFonts();
  const Font& wanted = fonts_[static_cast<int>(style)].Loaded() ? fonts_[static_cast<int>(style)] : fonts_[0];
  glyphIndex = wanted.GlyphIndex(codepoint);
  if (glyphIndex != 0 || !fonts_[0].Loaded()) return wanted;
  // A character the styled face lacks may be in the regular one; else the styled face's box.
  if (int regular = fonts_[0].GlyphIndex(codepoint); regular != 0) {
    glyphIndex = regular;
    return fonts_[0];
  }
  return wanted;
}

uint32_t GlyphAtlas::Texture() {
  // If the store has lost the texture, the cached coordinates point at nothing, so the cache
  // starts over along with the new picture.
  if (texture_ == 0 || TextureStore2D::Get(texture_) == nullptr) {
    texture_ = TextureStore2D::Add(BlankAtlas());
    glyphs_.clear();
    // Starting at 1 keeps glyphs off the white texel at (0, 0).
    cursorX_ = cursorY_ = 1;
    rowHeight_ = 0;
    full_ = false;
    ++generation_;
  }
  return texture_;
}

// Keeps the texture id and replaces the picture behind it. Going through Texture() first makes
// sure there is one.
void GlyphAtlas::Reset() {
  Texture2D* t = TextureStore2D::Get(Texture());
  t->picture = BlankAtlas();
  ++t->version;
  glyphs_.clear();
  cursorX_ = cursorY_ = 1;
  rowHeight_ = 0;
  full_ = false;
  ++generation_;
}

// Belongs before the frame's first glyph lookup, since emptying the atlas later would pull the
// pixels from under text already laid out.
void GlyphAtlas::BeginFrame() {
  Texture();
  if (full_) {
    Log::Info("glyph atlas full: emptied, text is rasterised again");
    Reset();
  }
}

// Fills rows from left to right with a texel between glyphs. In an empty atlas a 10 by 12 glyph
// goes to (1, 1) and the next to x = 12; if none in the row is taller, the next row starts at y =
// 14.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (width + 2 > kSize || height + 2 > kSize) return false;
  if (cursorX_ + width + 1 > kSize) {
    cursorX_ = 1;
    cursorY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (cursorY_ + height + 1 > kSize) return false;
  x = cursorX_;
  y = cursorY_;
  cursorX_ += width + 1;
  rowHeight_ = std::max(rowHeight_, height);
  return true;
}

LineMetrics GlyphAtlas::Metrics(FontStyle style, int pixelSize) {
  LoadFonts();
  const Font& f = fonts_[static_cast<int>(style)].Loaded() ? fonts_[static_cast<int>(style)] : fonts_[0];
  LineMetrics m;
  if (!f.Loaded()) {
    // Without a font, a size of 20 gives 16 above and 4 below the baseline, and so a line height
    // of 20.
    m.ascent = pixelSize * 0.8f;
    m.descent = pixelSize * 0.2f;
  } else {
    int ascent = 0, descent = 0, gap = 0;
    f.VerticalMetrics(ascent, descent, gap);
    const float scale = f.Scale(static_cast<float>(pixelSize));
    m.ascent = ascent * scale;
    m.descent = -descent * scale;
    // The descent is negative in font units, so subtracting it adds: 900, -200 and a gap of 0 make
    // 1100 units.
    m.lineHeight = (ascent - descent + gap) * scale;
  }
  if (m.lineHeight <= 0) m.lineHeight = m.ascent + m.descent;
  return m;
}

// The reference stays good until the atlas is emptied, but that of a glyph that found no place is
// overwritten by the next such glyph.
const Glyph& GlyphAtlas::Find(FontStyle style, int pixelSize, char32_t codepoint) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // Style from bit 40, size from bit 24 and the character in the low 24 bits, so the parts cannot
  // overlap: bold "A" at 16 pixels is 0x10010000041.
  const uint64_t key = (static_cast<uint64_t>(style) << 40) | (static_cast<uint64_t>(pixelSize) << 24) |
                       static_cast<uint64_t>(codepoint & 0xFFFFFF);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph g;
  int index = 0;
  const Font& face = FaceFor(style, codepoint, index);
  if (!face.Loaded()) {
    g.advance = pixelSize * 0.5f;  // keeps the layout's shape without a font
    return glyphs_.emplace(key, g).first->second;
  }
  const float scale = face.Scale(static_cast<float>(pixelSize));
  g.advance = face.Advance(index) * scale;
  int w = 0, h = 0, x0 = 0, y0 = 0;
  face.Rasterise(index, scale, scratch_, w, h, x0, y0);
  int ax = 0, ay = 0;
  if (w > 0 && h > 0) {
    // Must come before Place: making the texture again moves the cursor back to the start.
    Texture();
    if (!Place(w, h, ax, ay)) {
      // Not kept: the glyph is tried again once the atlas has been emptied.
      full_ = true;
      static Glyph notPlaced;
      notPlaced = g;
      return notPlaced;
    }
    Texture2D* t = TextureStore2D::Get(texture_);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        uint8_t* px = &t->picture.rgba[(static_cast<size_t>(ay + row) * kSize + ax + col) * 4];
        // White with the coverage as alpha, so the glyph carries a shape but no colour of its own.
        px[0] = px[1] = px[2] = 255;
        px[3] = scratch_[static_cast<size_t>(row) * w + col];
      }
    ++t->version;
    g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.uv0 = Vec2{static_cast<float>(ax), static_cast<float>(ay)} / static_cast<float>(kSize);
    g.uv1 = Vec2{static_cast<float>(ax + w), static_cast<float>(ay + h)} / static_cast<float>(kSize);
    g.drawable = true;
  }
  // Blank glyphs are kept too, with their advance but no pixels, and take no room in the atlas.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
