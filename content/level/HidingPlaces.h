#pragma once
// Cover of the monster's hunt that the farm's other builders do not already give (the crates,
// the barrels, the stalls, the farmhouse): a wall of straw bales west of the house, stacked
// higher than the monster's eyes, with room behind it to crouch out of sight ("HideBehindBales").
#include "content/level/LevelContext.h"

namespace content {

void BuildHidingPlaces(LevelContext& level);

}  // namespace content
