#pragma once
// One TrueType face read from the assets folder, rasterised with stb_truetype.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FontFace;  // stb_truetype's state, kept out of this header

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False (with a warning) when the file is absent or not a font.
  bool Load(const std::string& path);
  bool Loaded() const { return face_ != nullptr; }

  // 0 when the face has no glyph for the character.
  int GlyphIndex(char32_t codepoint) const;
  // Pixels per font unit for a font size in pixels (the size of the em square).
  float Scale(float pixelSize) const;
  // Ascent (up, positive), descent (down, negative) and line gap in font units.
  void VerticalMetrics(int& ascent, int& descent, int& lineGap) const;
  int Advance(int glyph) const;  // font units
  // The glyph's coverage bitmap at `scale`; x0/y0 is its top left relative to the pen on the
  // baseline (y down). Empty for blank glyphs such as the space.
  void Rasterise(int glyph, float scale, std::vector<uint8_t>& coverage, int& width, int& height, int& x0,
                 int& y0) const;

 private:
  std::vector<unsigned char> data_;
  std::unique_ptr<FontFace> face_;
};

}  // namespace engine
