#pragma once
// The kitchen inside the farmhouse and the first half of the chain: the table with the mixing
// bowl, the roller board, shelves, the stands of the whisk and the rolling pin, the templates
// "MixingBowl" and "DoughArea" the stations renew themselves from, and the spawner that
// scatters flour and wood about the yard.
#include "content/level/LevelContext.h"

namespace content {

void BuildKitchen(LevelContext& level);

}  // namespace content
