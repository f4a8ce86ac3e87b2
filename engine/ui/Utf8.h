#pragma once
// UTF-8 text as the interface reads it. Bad bytes decode to U+FFFD so that broken text still
// shows something. Lengths of game texts count 16-bit units (a character beyond U+FFFF counts
// two), as the game's texts were measured where they were written.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;
  // Decodes the character at `pos` and moves `pos` past it.
  static char32_t Next(std::string_view text, size_t& pos);
  static void Append(std::string& out, char32_t codepoint);
  static size_t Utf16Length(std::string_view text);
  // At most `units` 16-bit units from the start, never splitting a character.
  static std::string_view Utf16Prefix(std::string_view text, size_t units);
};

}  // namespace engine
