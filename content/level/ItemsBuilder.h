#pragma once
// What lies about the level: the item templates ("Flour", "Egg", "Wood", "Money") and a few of
// each by the places of the map where they belong, and a sack of flour for sale on the first
// market stall.
#include "content/level/LevelContext.h"

namespace content {

void BuildItems(LevelContext& level);

}  // namespace content
