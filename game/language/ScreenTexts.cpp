/*
 * Serves the table to the rest of the game. Say finds the entry by index and picks its language at
 * each call, so a returned text does not follow a later switch.
 */
#include "game/language/ScreenTexts.h"

#include "game/language/Language.h"
#include "game/language/ScreenTextTable.h"

namespace game {
namespace {

constexpr bool InKeyOrder() {
  for (size_t i = 0; i < std::size(kScreenTexts); ++i)
    if (static_cast<size_t>(kScreenTexts[i].key) != i) return false;
  return std::size(kScreenTexts) == static_cast<size_t>(ScreenText::Count);
}
static_assert(InKeyOrder(), "one wording per key, in the order of the keys");

// Lives as long as the program, because WordingOf returns a reference to it.
constexpr Wording kNoWording{ScreenText::Count, "", "", ""};

}  // namespace

std::span<const Wording> AllScreenTexts() { return kScreenTexts; }

const Wording& WordingOf(ScreenText key) {
  const auto i = static_cast<size_t>(key);
  return i < std::size(kScreenTexts) ? kScreenTexts[i] : kNoWording;
}

const char* Say(ScreenText key) {
  const Wording& w = WordingOf(key);
  return InLanguage(w.english, w.turkish);
}

std::string Say(ScreenText key, std::initializer_list<std::string_view> values) { return FillIn(Say(key), values); }

std::string SayEnglish(std::string_view english) {
  // A linear search for an exact match, case and tags included; the first entry would win if two
  // shared an English text.
  for (const Wording& w : kScreenTexts)
    if (english == w.english) return Say(w.key);
  return std::string(english);
}

}  // namespace game
