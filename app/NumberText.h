#pragma once
// Numbers on the command line are read strictly: the whole text, in decimal, with nothing around
// it. "0x10", " 1", "+1", "inf" and "nan" are not numbers here.
#include <string_view>

namespace app {

enum class NumberText {
  Ok,
  NotDecimal,  // not a decimal number at all
  TooLarge,    // overflows the type
  TooSmall,    // not zero, yet underflows to zero in the type
};

// An optional minus, digits with at most one decimal point, and an optional exponent (2.5, -1e3).
NumberText ParseDecimal(std::string_view text, double& out);
// The same number, which must also fit a 32-bit float.
NumberText ParseDecimal(std::string_view text, float& out);

}  // namespace app
