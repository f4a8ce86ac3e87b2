/*
 * Checks how marked-up text is split into runs of one style. A table gives each input with the
 * runs it must produce, and one parameterised test parses the text and compares run by run. Two
 * further tests cover parsing with markup turned off and the accepted spellings of a colour.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// An expected run. The defaults match the base style the test parses with, so a table row states
// only what differs; the fields are filled in this order.
struct Run {
  std::string text;
  bool bold = false, italic = false;
  std::string colour = "#FFFFFFFF";
  float size = 20;
};

// Colours are compared as 8-bit text so that float error does not matter. Rounding is needed
// because a component such as 40 / 255 may come back as 39.999, which a plain cast would turn into
// 39. Opacity is always printed, so "#FFF928" reads back as "#FFF928FF".
std::string Hex(const Vec4& c) {
  char buf[16];
  auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.x), b(c.y), b(c.z), b(c.w));
  return buf;
}

// The name becomes part of the test's name, so it must be unique and contain only letters and
// digits.
struct Case {
  const char* name;
  std::string text;
  std::vector<Run> runs;
};

class RichTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTable, SplitsIntoStyledRuns) {
  TextRun base;
  // Has to equal the default size in Run, or the rows that leave the size out would fail.
  base.size = 20;
  std::vector<TextRun> runs;
  RichText::Parse(GetParam().text, true, base, runs);
  const auto& want = GetParam().runs;
  // Stops here on a mismatch, because the loop indexes both lists by the same i.
  ASSERT_EQ(runs.size(), want.size()) << GetParam().text;
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].text, want[i].text);
    EXPECT_EQ(runs[i].bold, want[i].bold);
    EXPECT_EQ(runs[i].italic, want[i].italic);
    EXPECT_EQ(Hex(runs[i].colour), want[i].colour);
    EXPECT_FLOAT_EQ(runs[i].size, want[i].size);
  }
}

const char* kYellow = "#FFF928FF";

// Tags that are unknown or never closed with a bracket stay as text. Stray closing tags vanish,
// and so do colour or size tags with a bad value, leaving the style as it was. Text on both sides
// of a vanished tag joins into one run: "a</b>b</color>c" gives just "abc".
INSTANTIATE_TEST_SUITE_P(
    GameStrings, RichTextTable,
    ::testing::Values(
        Case{"BoldAndItalic",
             "<i>Bazu Bazu Kelmo</i> is gone for <b>5 seconds</b>.",
             {{"Bazu Bazu Kelmo", false, true}, {" is gone for "}, {"5 seconds", true}, {"."}}},
        Case{"RunTimes",
             "<color=#FFF928><size=30>Best Time:</size> 01:23</color>\n<color=#FFFFFF><size=30>Last Time:</size> "
             "02:00</color>",
             {{"Best Time:", false, false, kYellow, 30},
              {" 01:23", false, false, kYellow},
              {"\n"},
              {"Last Time:", false, false, "#FFFFFFFF", 30},
              {" 02:00"}}},
        Case{"BreakTagInItalic",
             "<i>Sorry, a rewarded ad isn't available right now.<br>Please try again later.</i>",
             {{"Sorry, a rewarded ad isn't available right now.\nPlease try again later.", false, true}}},
        Case{"InlineSize", "10<size=25>sec</size>", {{"10"}, {"sec", false, false, "#FFFFFFFF", 25}}},
        Case{"NestedBoldItalicColour",
             "<b>a<i>b<color=#FF000080>c</color></i></b>d",
             {{"a", true}, {"b", true, true}, {"c", true, true, "#FF000080"}, {"d"}}},
        Case{"UnknownTagIsText", "<u>x</u> <b>y</b>", {{"<u>x</u> "}, {"y", true}}},
        Case{"UnclosedTagRunsToTheEnd", "a<b>bc", {{"a"}, {"bc", true}}},
        Case{"StrayClosingTagIsDropped", "a</b>b</color>c", {{"abc"}}},
        Case{"BadColourKeepsTheColour", "<color=#GG0000>x</color>y", {{"xy"}}},
        Case{"BadSizeKeepsTheSize", "<size=big>x</size><size=-3>y</size>", {{"xy"}}},
        Case{"LoneAngleBracketIsText", "a < b and c<d", {{"a < b and c<d"}}},
        Case{"UnterminatedTagIsText", "x <b y", {{"x <b y"}}},
        Case{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, WithoutMarkupTagsAreText) {
  std::vector<TextRun> runs;
  // The false turns markup off, so the tags stay in the text as one plain run.
  RichText::Parse("<b>x</b>", false, TextRun{}, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x</b>");
  EXPECT_FALSE(runs[0].bold);
}

TEST(RichText, ColourForms) {
  Vec4 c{0};
  EXPECT_TRUE(RichText::ParseColour("#FFF928", c));
  EXPECT_EQ(Hex(c), "#FFF928FF");
  EXPECT_TRUE(RichText::ParseColour("#11223344", c));
  EXPECT_EQ(Hex(c), "#11223344");
  EXPECT_TRUE(RichText::ParseColour("red", c));
  EXPECT_EQ(Hex(c), "#FF0000FF");
  // In order: nothing, no digits, five digits, seven digits, no hash, and six characters of which
  // the last is not a hex digit.
  for (const char* bad : {"", "#", "#12345", "#1234567", "FFF928", "#12345G"}) EXPECT_FALSE(RichText::ParseColour(bad, c)) << bad;
}

}  // namespace
}  // namespace engine
