#pragma once
// The tools: the shovel and the revolver on a crate in the assembly shed, the revolver's
// ammunition display, boxes of bullets for sale at the market, the metal detector's panel and
// beeping on the player, and the use button's tools in the hand. Made after the player, the
// hand, the status manager and the treasure, which they reach.
#include "content/level/LevelContext.h"

namespace content {

inline constexpr int kAmmoPrice = 20;

void BuildTools(LevelContext& level);

}  // namespace content
