#pragma once
// One --pref KEY=VALUE: the key must be one the game keeps, and the value of its kind and range.
#include <string>

#include "app/CommandLine.h"

namespace app {

// Fills `out` and gives "", or gives the message for the user (naming --pref, the key and what
// it takes) and leaves `out` alone.
std::string ParsePrefOption(const std::string& text, PrefOverride& out);

}  // namespace app
