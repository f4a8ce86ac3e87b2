/*
 * Settles the language anew on each call, with nothing cached, and fills values into marked texts.
 * A stored choice comes before the environment, and English is the last resort.
 */
#include "game/language/Language.h"

#include <cstdlib>
#include <vector>

#include "engine/core/Prefs.h"
#include "game/status/PrefKeys.h"

namespace game {

std::string LanguageOfLocale(const std::string& locale) {
  return locale.rfind("tr", 0) == 0 ? "tr" : "en";
}

std::string StoredLanguage() {
  using engine::Prefs;
  // A stored 1 means Turkish; any other number means English.
  if (Prefs::HasKey(PrefKeys::kLanguage)) return Prefs::GetInt(PrefKeys::kLanguage, 0) == 1 ? "tr" : "en";
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return LanguageOfLocale(value);
  return "en";
}

const char* InLanguage(const char* english, const char* turkish) {
  return StoredLanguage() == "tr" ? turkish : english;
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> given(values);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
    // Accepts one or two characters between the braces, so "{0}" and "{12}" can be marks but "{}"
    // and "{123}" cannot. Inserted values are not scanned again, so braces inside them stay as
    // they are.
    if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
      size_t index = 0;
      bool digits = true;
      for (size_t d = i + 1; d < close; ++d) {
        digits = digits && text[d] >= '0' && text[d] <= '9';
        index = index * 10 + static_cast<size_t>(text[d] - '0');
      }
      if (digits && index < given.size()) {
        out += given[index];
        i = close + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace game
