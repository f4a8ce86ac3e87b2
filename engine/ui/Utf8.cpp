/*
 * Converts between UTF-8 bytes and code points and measures text in 16-bit units. Next is the
 * decoder the two measuring functions step with, so malformed bytes count there as the one-unit
 * replacement character.
 */
#include "engine/ui/Utf8.h"

namespace engine {

// Needs pos < text.size(), and moves pos on by at least one byte, so loops over it end. For E2 82
// AC the lead gives 2, then 0x82, then 0x20AC.
char32_t Utf8::Next(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (first < 0x80) {
    ++pos;
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    extra = 1, cp = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2, cp = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3, cp = first & 0x07;
  } else {
    // A stray continuation byte, or a lead of 0xF8 and above, uses up one byte.
    ++pos;
    return kReplacement;
  }
  size_t i = pos + 1;
  for (int k = 0; k < extra; ++k, ++i) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
      pos = i;  // resume at the byte that broke the sequence
      return kReplacement;
    }
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  pos = i;
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, values past the Unicode range and surrogates. C0 80 decodes to 0,
  // below the two-byte minimum of 0x80.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t Utf8::Utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t pos = 0; pos < text.size();) units += Next(text, pos) > 0xFFFF ? 2 : 1;
  return units;
}

std::string_view Utf8::Utf16Prefix(std::string_view text, size_t units) {
  size_t pos = 0, used = 0;
  while (pos < text.size()) {
    size_t next = pos;
    const size_t cost = Next(text, next) > 0xFFFF ? 2 : 1;
    // With one unit left, a character costing two is left out whole, so the result may be shorter
    // than units.
    if (used + cost > units) break;
    used += cost;
    pos = next;
  }
  return text.substr(0, pos);
}

}  // namespace engine
