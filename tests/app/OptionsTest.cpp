/*
 * Checks how option text becomes typed settings, in three layers: the decimal parser, the command
 * line, and the table of preference keys. The command-line tests go through the local Parse
 * helper, which cuts one string into arguments for ParseCommandLine; they then read either the
 * error text or the options of the result, an empty error meaning the line was accepted. The
 * tables name each case in a trace, so a failure shows which text caused it. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/NumberText.h"
#include "game/status/PrefKeys.h"

namespace app {
namespace {

TEST(NumberText, OnlyWholeDecimalTextIsANumber) {
  // The value column counts in the Ok rows alone; the zeros beside the refusals are fillers that
  // the loop does not compare with.
  const struct {
    const char* text;
    NumberText result;
    double value;
  } cases[] = {
      {"2.5", NumberText::Ok, 2.5},
      {"16", NumberText::Ok, 16},
      {"-0.25", NumberText::Ok, -0.25},
      {".5", NumberText::Ok, 0.5},
      {"1e3", NumberText::Ok, 1000},
      {"1E-2", NumberText::Ok, 0.01},
      {"0x10", NumberText::NotDecimal, 0},
      {"0x1.8p1", NumberText::NotDecimal, 0},
      {" 0.1", NumberText::NotDecimal, 0},
      {"0.1 ", NumberText::NotDecimal, 0},
      {"+1", NumberText::NotDecimal, 0},
      {"inf", NumberText::NotDecimal, 0},
      {"-inf", NumberText::NotDecimal, 0},
      {"nan", NumberText::NotDecimal, 0},
      {"1e", NumberText::NotDecimal, 0},
      {"1.2.3", NumberText::NotDecimal, 0},
      {"--1", NumberText::NotDecimal, 0},
      {"", NumberText::NotDecimal, 0},
      {"1e-400", NumberText::TooSmall, 0},
      {"-1e-400", NumberText::TooSmall, 0},
      {"1e400", NumberText::TooLarge, 0},
      {"1e99999", NumberText::TooLarge, 0},
      {"1e-99999", NumberText::TooSmall, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A starting value that no row expects, so a write on refusal shows up: "1e-400" must report
    // TooSmall and still leave -7 here, not 0.
    double value = -7;
    EXPECT_EQ(ParseDecimal(c.text, value), c.result);
    EXPECT_EQ(value, c.result == NumberText::Ok ? c.value : -7) << "left alone unless good";
  }
}

TEST(NumberText, AFloatMustHoldTheNumber) {
  // Both refused numbers would fit a double. The range has to be judged for the type asked for:
  // 1e39 is above the largest float, and 1e-50 is below the smallest one above zero. A plain "0"
  // is no underflow.
  float f = 0;
  EXPECT_EQ(ParseDecimal("1e39", f), NumberText::TooLarge);
  EXPECT_EQ(ParseDecimal("1e-50", f), NumberText::TooSmall);
  EXPECT_EQ(ParseDecimal("0", f), NumberText::Ok);
  // This text lies a hair above the largest float, about 3.40282347e38, and must round down to it
  // instead of being refused.
  EXPECT_EQ(ParseDecimal("3.4028235e38", f), NumberText::Ok);
  EXPECT_EQ(f, 3.4028235e38f);
}

// Splits at single spaces and knows no quotes, so an argument here cannot hold a space. "--seconds
// 60" has its space at 9, which gives "--seconds" and then "60" from 10 on. Two spaces in a row
// would make an empty argument; one at the end adds nothing.
ParseResult Parse(const std::string& line) {
  std::vector<std::string> args;
  for (size_t at = 0; at < line.size();) {
    const size_t space = line.find(' ', at);
    args.push_back(line.substr(at, space == std::string::npos ? std::string::npos : space - at));
    at = space == std::string::npos ? line.size() : space + 1;
  }
  return ParseCommandLine(args);
}

TEST(CommandLineParse, BadNumbersAndPreferencesAreRefusedWithAMessageNamingThem) {
  // Each mustSay is a fragment that may stand anywhere in the error. The last two rows give the
  // same conflict in both orders, so it must be noticed whichever option comes first.
  const struct {
    const char* args;
    const char* mustSay;
  } cases[] = {
      {"--seconds 0x10", "--seconds needs a number of seconds"},
      {"--seconds inf", "--seconds needs a number of seconds"},
      {"--seconds -1", "0 or more"},
      {"--seconds 1e-400", "--seconds 1e-400: too small to tell from 0 (it underflows)"},
      {"--seconds 1e400", "--seconds 1e400: too large"},
      {"--frames 0x10", "--frames needs"},
      {"--pref SoundtrackVolume=-99999", "--pref SoundtrackVolume: the game keeps no such preference; it keeps TimerEnabled, "},
      {"--pref MusicVolume=-99999", "--pref MusicVolume=-99999: MusicVolume takes a number from 0 to 1 (default 1)"},
      {"--pref timerenabled=1", "no such preference"},
      {"--pref TimerEnabled=2", "--pref TimerEnabled=2: TimerEnabled takes a whole number 0 or 1 (default 0)"},
      {"--pref TimerEnabled=-1", "TimerEnabled takes a whole number 0 or 1"},
      {"--pref TimerEnabled=1.0", "\"1.0\" is not a whole number; TimerEnabled takes"},
      {"--pref AllWons=-3", "AllWons takes a whole number from 0 to 2147483647"},
      {"--pref LookSens=9.0", "--pref LookSens=9.0: LookSens takes a number from 0.5 to 2 (default 1.75)"},
      {"--pref LookSens=0.25", "LookSens takes a number from 0.5 to 2"},
      {"--pref LookSens=0x1.8p0", "\"0x1.8p0\" is not a number"},
      {"--pref LookSens=nan", "\"nan\" is not a number"},
      {"--pref BestRunTime=1e39", "too large for a number here (it overflows)"},
      {"--pref LastRunTime=1e-50", "too small to tell from 0 (it underflows)"},
      {"--pref LastRunTime=-3.0", "LastRunTime takes a number from 0 to 3.402823466e+38"},
      {"--pref OpenCount=1e3", "\"1e3\" is not a whole number"},
      {"--headless --screenshot out.png", "--screenshot needs a window to draw, and --headless has none"},
      {"--screenshot out.png --headless", "--screenshot needs a window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ParseResult r = Parse(c.args);
    // An accepted line has an empty error, which holds none of the fragments, so this also fails
    // when a bad value gets through.
    EXPECT_NE(r.error.find(c.mustSay), std::string::npos) << r.error;
  }
}

TEST(CommandLineParse, GoodValuesArriveAsTheKeyKindNeeds) {
  // 2 and 0.5 are the two ends of the range LookSens allows, and 2147483647 is the largest
  // int32_t: limits count as good values.
  const ParseResult r = Parse("--seconds 0.1 --pref LookSens=2 --pref BestRunTime=12.5 --pref RatedOrClosed=1 "
                              "--pref OpenCount=2147483647 --pref LookSens=0.5");
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.options.seconds);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 0.1);
  // Five entries for five --pref options: the repeated LookSens is kept twice, in the order given,
  // and not merged. The checks by index below rely on that order.
  ASSERT_EQ(r.options.prefs.size(), 5u);
  // A float key given a whole number is still a float, or the game's float read would not see it.
  EXPECT_EQ(std::get<float>(r.options.prefs[0].value), 2.0f);
  EXPECT_EQ(std::get<float>(r.options.prefs[1].value), 12.5f);
  EXPECT_EQ(std::get<int32_t>(r.options.prefs[2].value), 1);
  EXPECT_EQ(std::get<int32_t>(r.options.prefs[3].value), 2147483647);
  EXPECT_EQ(std::get<float>(r.options.prefs[4].value), 0.5f);
}

TEST(CommandLineParse, SoakingIsTheBotPlayingRunsBackToBack) {
  // --soak alone must switch autoplay on as well, while --autoplay must not switch soak on.
  const struct {
    const char* args;
    bool autoplay, soak;
  } cases[] = {
      {"--autoplay", true, false},
      {"--soak", true, true},
      {"--soak --autoplay", true, true},
      {"--headless --seconds 60", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ParseResult r = Parse(c.args);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.autoplay, c.autoplay);
    EXPECT_EQ(r.options.soak, c.soak);
  }
}

TEST(PrefKeyTable, EveryKeyFindsItselfAndItsDefaultIsAllowed) {
  for (const auto& key : game::PrefKeys::kAll) {
    SCOPED_TRACE(std::string(key.name));
    // Compares addresses, not contents. Were a name in the table twice, Find could return just one
    // of the two entries, and the other's turn would fail here.
    EXPECT_EQ(game::PrefKeys::Find(key.name), &key) << "each name once";
    EXPECT_TRUE(key.Allows(key.fallback));
  }
  EXPECT_EQ(game::PrefKeys::Find("LookSens")->fallback, game::PrefKeys::kDefaultLookSens);
  // Names match by exact case: one small letter is enough to find nothing.
  EXPECT_EQ(game::PrefKeys::Find("Looksens"), nullptr);
}

}  // namespace
}  // namespace app
