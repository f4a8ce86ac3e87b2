#include "app/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace app {
namespace {

// from_chars alone would also take "inf", "nan" and the "0" of "0x10"; only these characters, read
// to the end, make a decimal number.
bool OnlyDecimalCharacters(std::string_view text) {
  if (text.empty()) return false;
  if (!(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.')) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
      return false;
  return true;
}

// Read straight into the type, so the rounding to it is exact and running out of it is noticed.
template <typename T>
NumberText Parse(std::string_view text, T& out) {
  if (!OnlyDecimalCharacters(text)) return NumberText::NotDecimal;
  const char* end = text.data() + text.size();
  T value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ptr != end) return NumberText::NotDecimal;
  if (ec == std::errc::result_out_of_range) {
    // Read once more with the wider range to tell which way it ran out.
    long double wide = 0;
    const auto again = std::from_chars(text.data(), end, wide);
    if (again.ec == std::errc()) return std::fabs(wide) < 1 ? NumberText::TooSmall : NumberText::TooLarge;
    return text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos
               ? NumberText::TooSmall
               : NumberText::TooLarge;
  }
  if (ec != std::errc()) return NumberText::NotDecimal;
  out = value;
  return NumberText::Ok;
}

}  // namespace

NumberText ParseDecimal(std::string_view text, double& out) { return Parse(text, out); }
NumberText ParseDecimal(std::string_view text, float& out) { return Parse(text, out); }

}  // namespace app
