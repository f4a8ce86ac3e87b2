#pragma once
// The language the player reads the game in: English or Turkish, the player's choice in the
// settings ("Language"), or the system's locale while they have made none. Every text of ours
// on screen picks its wording here at the moment it is shown, so a language switched in the
// settings holds for everything shown afterwards.
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// "en" or "tr": the stored language, or the system's (its LC_ALL, LC_MESSAGES or LANG) when none is stored.
std::string StoredLanguage();
// The language a locale name such as "tr_TR.UTF-8" asks for.
std::string LanguageOfLocale(const std::string& locale);
// The text of the stored language.
const char* InLanguage(const char* english, const char* turkish);

// The text with its "{0}", "{1}", ... replaced by the values in order. A mark with no value
// (or a brace that is no mark) stays as written, so a faulty text shows its fault, never crashes.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace game
