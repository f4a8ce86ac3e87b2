#pragma once
// The interface's glyphs: the four DejaVu Sans faces, and one texture in which every glyph is
// rasterised once per face and pixel size, on first use. A character no face has is drawn as
// the face's box glyph, so missing letters show instead of vanishing. When the texture fills,
// it is emptied at the start of the next frame and its generation changes, which tells labels
// to lay their text out again.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

struct Glyph {
  Vec2 offset{0};  // top left of the bitmap from the pen on the baseline, pixels, y down
  Vec2 size{0};    // bitmap size in pixels; zero for blank glyphs
  Vec2 uv0{0}, uv1{0};
  float advance = 0;
  bool drawable = false;  // has pixels in the atlas
};

struct LineMetrics {
  float ascent = 0;   // pixels above the baseline
  float descent = 0;  // pixels below it (positive)
  float lineHeight = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kMaxPixelSize = 256;

  static GlyphAtlas& Get();

  const Glyph& Find(FontStyle style, int pixelSize, char32_t codepoint);
  LineMetrics Metrics(FontStyle style, int pixelSize);
  // The texture id in TextureStore2D (made again if the store was cleared).
  uint32_t Texture();
  uint64_t Generation() const { return generation_; }
  // Empties the atlas if it filled during the last frame.
  void BeginFrame();
  bool HasFonts();

 private:
  GlyphAtlas() = default;
  void LoadFonts();
  const Font& FaceFor(FontStyle style, char32_t codepoint, int& glyphIndex);
  void Reset();
  bool Place(int width, int height, int& x, int& y);

  std::array<Font, 4> fonts_;
  bool fontsLoaded_ = false;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  uint32_t texture_ = 0;
  uint64_t generation_ = 1;
  int cursorX_ = 1, cursorY_ = 1, rowHeight_ = 0;
  bool full_ = false;
  std::vector<uint8_t> scratch_;
};

}  // namespace engine
