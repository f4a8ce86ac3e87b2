/*
 * Checks that ShortStr, which holds at most kCapacity characters, builds the same text as Str from
 * the same arguments. Str serves as the reference for the formatting cases, while cutting, nesting
 * and logging are checked against literal text.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

TEST(ShortStr, ReadsAsStrDoes) {
  const std::string name = "Egg";
  const std::string_view view = "view";
  EXPECT_EQ(ShortStr("egg \"", name, "\" at (", 1.5f, ", ", -0.25, ", ", 3, ")").View(),
            Str("egg \"", name, "\" at (", 1.5f, ", ", -0.25, ", ", 3, ")"));
  // Numbers as a stream writes them by default, text of every kind.
  EXPECT_EQ(ShortStr(0.1f, ' ', 1e-7, ' ', 123456789.0f, ' ', 2.0 / 3.0, ' ', 100.0f).View(),
            Str(0.1f, ' ', 1e-7, ' ', 123456789.0f, ' ', 2.0 / 3.0, ' ', 100.0f));
  // Values past 32 bits: -1 shifted by 40 is -1099511627776, and the largest unsigned 64-bit
  // number would read as -1 if it went through a signed type.
  EXPECT_EQ(ShortStr(-7, ' ', 42u, ' ', std::int64_t{-1} << 40, ' ', std::uint64_t{18446744073709551615u}).View(),
            Str(-7, ' ', 42u, ' ', std::int64_t{-1} << 40, ' ', std::uint64_t{18446744073709551615u}));
  EXPECT_EQ(ShortStr(true, false, view, 'x', "").View(), Str(true, false, view, 'x', ""));
  EXPECT_EQ(ShortStr().View(), "");
}

TEST(ShortStr, ALongLineIsCutAndAShortStrGoesIntoOthers) {
  const std::string longText(400, 'a');
  // Offers 1 + 400 + 5 = 406 characters. The text expected below holds only while kCapacity is at
  // most 401, so that the cut falls within the run of letters.
  const ShortStr cut("[", longText, 12345);
  EXPECT_EQ(cut.View().size(), ShortStr::kCapacity);
  EXPECT_EQ(cut.View(), "[" + std::string(ShortStr::kCapacity - 1, 'a'));
  EXPECT_EQ(ShortStr("egg ", ShortStr("\"", "Egg", "\" at ", 2), " broke").View(), "egg \"Egg\" at 2 broke");
  EXPECT_EQ(Str("<", ShortStr("in", 1), ">"), "<in1>");
}

TEST(ShortStr, IsWrittenToTheLogAsAnyText) {
  LogCapture log;
  Log::Warning(ShortStr("egg ", 3, " broke on another egg"));
  EXPECT_TRUE(log.Contains("egg 3 broke on another egg", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
