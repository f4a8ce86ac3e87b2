/*
 * Splits KEY=VALUE, looks the key up in the game's table and reads the value as the kind that
 * entry names, whole number or float. The entry's Allows then decides on the range, and Takes and
 * KnownKeys build the part of a message that tells the user what would be accepted.
 */
#include "app/PrefOption.h"

#include <charconv>
#include <cstdio>

#include "app/NumberText.h"
#include "game/status/PrefKeys.h"

namespace app {
namespace {
namespace keys = game::PrefKeys;

// %.10g drops trailing zeros, so a limit of 1.0 is shown as 1.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string Takes(const keys::Key& key) {
  std::string what = key.kind == keys::Kind::Int ? "a whole number " : "a number ";
  // An Int key whose range is just two neighbours reads "0 or 1"; a wider one reads "from 0 to 5".
  what += key.kind == keys::Kind::Int && key.max == key.min + 1
              ? Number(key.min) + " or " + Number(key.max)
              : "from " + Number(key.min) + " to " + Number(key.max);
  return std::string(key.name) + " takes " + what + " (default " + Number(key.fallback) + ")";
}

std::string KnownKeys() {
  std::string list;
  for (const keys::Key& k : keys::kAll) list += (list.empty() ? "" : ", ") + std::string(k.name);
  return list;
}

}  // namespace

std::string ParsePrefOption(const std::string& text, PrefOverride& out) {
  // Splits at the first =, so a further one belongs to the value; "=1" has no key and is refused.
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return "--pref needs KEY=VALUE, e.g. --pref TutorialEnabled=1";
  const std::string name = text.substr(0, eq);
  const std::string value = text.substr(eq + 1);
  const keys::Key* key = keys::Find(name);
  if (!key) return "--pref " + name + ": the game keeps no such preference; it keeps " + KnownKeys();
  const std::string said = "--pref " + text + ": ";
  if (key->kind == keys::Kind::Int) {
    int32_t n = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, n);
    if (value.empty() || ec != std::errc() || ptr != end) return said + "\"" + value + "\" is not a whole number; " + Takes(*key);
    if (!key->Allows(n)) return said + Takes(*key);
    // n is an int32_t, so the variant holds its integer side and Run calls SetInt for it.
    out = {name, n};
    return "";
  }
  float f = 0;
  switch (ParseDecimal(value, f)) {
    case NumberText::Ok:
      break;
    case NumberText::NotDecimal:
      return said + "\"" + value + "\" is not a number; " + Takes(*key);
    case NumberText::TooLarge:
      return said + "\"" + value + "\" is too large for a number here (it overflows); " + Takes(*key);
    case NumberText::TooSmall:
      return said + "\"" + value + "\" is too small to tell from 0 (it underflows); " + Takes(*key);
  }
  if (!key->Allows(f)) return said + Takes(*key);
  out = {name, f};
  return "";
}

}  // namespace app
