// The game's on-screen texts in both languages: every key worded in each, the Turkish keeping
// the markup and placeholders of the English (a tag broken in one language shows as raw text on
// screen), every letter drawable by the interface's fonts, and the language picked at show time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "game/language/Language.h"
#include "game/language/ScreenTexts.h"
#include "game/status/PrefKeys.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

using engine::Prefs;

// The rich-text tags and placeholders of a text, in order, and whether its tags nest properly.
struct Markup {
  // Closing tags are listed too, each mark with its brackets, so two texts can be compared mark by
  // mark.
  std::vector<std::string> marks;
  // Turns false for a tag closed out of order, one left open, or a bracket that never ends.
  bool balanced = true;
};

// Reads the text once from left to right and keeps the names of the open tags on a stack.
Markup MarkupOf(std::string_view text) {
  Markup m;
  std::vector<std::string> open;
  for (size_t i = 0; i < text.size(); ++i) {
    const char start = text[i];
    if (start != '<' && start != '{') continue;
    // Without a closing bracket the rest of the text becomes one mark and the reading stops:
    // "<b>1</b yuva" gives "<b>" and "</b yuva".
    const size_t end = text.find(start == '<' ? '>' : '}', i);
    if (end == std::string_view::npos) {
      m.marks.emplace_back(text.substr(i));
      m.balanced = false;
      break;
    }
    const std::string mark(text.substr(i, end - i + 1));
    m.marks.push_back(mark);
    // Continues after the closing bracket, so nothing inside a mark is taken for another mark.
    i = end;
    // Placeholders and line breaks have no closing partner, so they are listed but never put on
    // the stack.
    if (start != '<' || mark == "<br>") continue;
    // Cuts the name out between the opening and the first '=' or '>': "<color=#FFF928>" and
    // "</color>" both give "color", so a closing tag matches whatever value the opening one had.
    const std::string name = mark.substr(mark[1] == '/' ? 2 : 1, mark.find_first_of("=>") - (mark[1] == '/' ? 2 : 1));
    if (mark[1] != '/') {
      open.push_back(name);
    } else if (open.empty() || open.back() != name) {
      // A closing tag must match the innermost open one. In "<b>1<i>x</b></i>" the "</b>" meets
      // "i", and the verdict stays false even though "</i>" then fits.
      m.balanced = false;
    } else {
      open.pop_back();
    }
  }
  m.balanced = m.balanced && open.empty();
  return m;
}

size_t CountOf(std::string_view text, char c) { return static_cast<size_t>(std::count(text.begin(), text.end(), c)); }

// Checks the checker itself, since the test of the real texts below is worth no more than
// MarkupOf.
TEST(ScreenTexts, TheMarkupCheckTellsAGoodPairFromABrokenOne) {
  const struct {
    const char* text;
    bool balanced;
    std::vector<std::string> marks;
  } cases[] = {
      {"<b>1</b> yuva", true, {"<b>", "</b>"}},
      {"<color=#FFF928><size=30>A:</size> {0}</color>", true, {"<color=#FFF928>", "<size=30>", "</size>", "{0}", "</color>"}},
      {"<i>a<br>b</i>", true, {"<i>", "<br>", "</i>"}},
      {"<b>1</b yuva", false, {"<b>", "</b yuva"}},
      {"<b>1<i>x</b></i>", false, {"<b>", "<i>", "</b>", "</i>"}},
      {"<b>open", false, {"<b>"}},
      {"{0 missing", false, {"{0 missing"}},
  };
  for (const auto& c : cases) {
    const Markup m = MarkupOf(c.text);
    EXPECT_EQ(m.balanced, c.balanced) << c.text;
    EXPECT_EQ(m.marks, c.marks) << c.text;
  }
}

TEST(ScreenTexts, EveryKeyHasBothLanguagesWithTheSameMarkupAndPlaceholders) {
  // Shared by all the keys, so a name or an English text that turns up a second time fails to
  // insert.
  std::set<std::string> names, englishTexts;
  for (const Wording& w : AllScreenTexts()) {
    SCOPED_TRACE(w.name);
    EXPECT_TRUE(names.insert(w.name).second) << "named once";
    EXPECT_TRUE(englishTexts.insert(w.english).second) << "an English text names one key";
    // These must stop the test: back() further down is undefined on an empty text.
    ASSERT_NE(std::string_view(w.english), "");
    ASSERT_NE(std::string_view(w.turkish), "");
    const Markup english = MarkupOf(w.english), turkish = MarkupOf(w.turkish);
    EXPECT_TRUE(english.balanced) << w.english;
    EXPECT_TRUE(turkish.balanced) << w.turkish;
    std::vector<std::string> a = english.marks, b = turkish.marks;
    // Sorted because word order differs between the languages: {1} may come before {0} in one of
    // them, but each mark must occur equally often in both.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << w.english << " / " << w.turkish;
    EXPECT_EQ(CountOf(w.english, '\n'), CountOf(w.turkish, '\n')) << "the same lines";
    // A prefix such as the speaker's name runs into what follows it the same way.
    EXPECT_EQ(std::string_view(w.english).back() == ' ', std::string_view(w.turkish).back() == ' ');
  }
  // Count stands one past the last key, so a key added without a wording makes the sizes differ.
  EXPECT_EQ(AllScreenTexts().size(), static_cast<size_t>(ScreenText::Count));
  EXPECT_STREQ(WordingOf(ScreenText::Count).english, "") << "out of range: empty, never past the table";
}

TEST(ScreenTexts, TheInterfaceFontsDrawEveryLetterOfBothLanguages) {
  const std::string dir = BAZU_ASSETS_DIR;
  for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}) {
    engine::Font font;
    // Stops the test when a font does not load, because the glyph lookups below would then mean
    // nothing.
    ASSERT_TRUE(font.Load(dir + "/fonts/" + file)) << file;
    for (const Wording& w : AllScreenTexts())
      for (const char* text : {w.english, w.turkish}) {
        const std::string_view view(text);
        // Next moves pos past the character it reads, which may take several bytes, so the loop
        // has no step of its own.
        for (size_t pos = 0; pos < view.size();) {
          const char32_t c = engine::Utf8::Next(view, pos);
          // A line break is laid out, not drawn, so the font needs no glyph for it.
          if (c == U'\n') continue;
          // Index 0 is the font's missing glyph, which would show as a box or a blank.
          EXPECT_NE(font.GlyphIndex(c), 0) << file << " has no glyph U+" << std::hex << static_cast<uint32_t>(c)
                                           << " of " << w.name;
          EXPECT_NE(c, engine::Utf8::kReplacement) << w.name << ": not UTF-8";
        }
      }
  }
}

// A placeholder with no value for its number stays as written, as do brackets without a number;
// surplus values are ignored. "{12}" is read as twelve and not as 1 followed by 2, so it takes the
// thirteenth value.
TEST(ScreenTexts, PlaceholdersAreFilledInOrderAndAFaultyTextShowsAsWritten) {
  const struct {
    const char* text;
    std::initializer_list<std::string_view> values;
    const char* filled;
  } cases[] = {
      {"<b>{0}</b>.", {"5 seconds"}, "<b>5 seconds</b>."},
      {"{1} / {0}", {"a", "b"}, "b / a"},
      {"{0}{0}", {"x"}, "xx"},
      {"{1}", {"only one"}, "{1}"},
      {"{} {x} {", {"v"}, "{} {x} {"},
      {"{12}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "twelve"}, "twelve"},
      {"no marks", {"unused"}, "no marks"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillIn(c.text, c.values), c.filled) << c.text;
}

class ScreenTextLanguageTest : public engine::testing::WorldTest {};

TEST_F(ScreenTextLanguageTest, TheStoredLanguagePicksTheWordingEachTimeATextIsAskedFor) {
  // 1 selects Turkish and 0 English. Nothing is reloaded between the two halves of the test, so
  // each call has to read the stored value anew.
  Prefs::SetInt(PrefKeys::kLanguage, 1);
  EXPECT_STREQ(Say(ScreenText::InsufficientBalance), "Yetersiz Bakiye!");
  EXPECT_EQ(Say(ScreenText::StunNotice, {"2 dakika"}), "<i>Bazu Bazu Kelmo</i> <b>2 dakika</b> boyunca ortadan kayboldu.");
  // The English text serves as the key here, which is why no two keys may share one.
  EXPECT_EQ(SayEnglish("Wire Spool"), "Kablo Makarası") << "a counter's English word";
  EXPECT_EQ(SayEnglish("Anvil"), "Anvil") << "a word the table lacks shows as it came";
  Prefs::SetInt(PrefKeys::kLanguage, 0);  // switched in the settings
  EXPECT_STREQ(Say(ScreenText::InsufficientBalance), "Insufficient Balance!");
  EXPECT_EQ(SayEnglish("Wire Spool"), "Wire Spool");
}

}  // namespace
}  // namespace game
