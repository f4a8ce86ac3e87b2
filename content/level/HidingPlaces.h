#pragma once
// Cover from the monster's hunt that the farm's other builders do not already give (the crates,
// the barrels, the stalls, the farmhouse): a wall of straw bales west of the house, stacked
// higher than the monster's eyes, with room behind it to crouch out of sight ("HideBehindBales");
// a wardrobe in the farmhouse to stand in with its doors shut ("HideInWardrobe"); and a shelter
// beside the truck stop whose back wall hides a player under its roof from the road
// ("HideInShelter").
#include "content/level/LevelContext.h"

namespace content {

void BuildHidingPlaces(LevelContext& level);

}  // namespace content
