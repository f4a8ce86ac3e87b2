#pragma once
// The level's buildings and props, each where the map puts it: the beaten earth of the yard,
// the farmhouse with its porch and warm lamps, the crates, barrels and the chicken run's fence,
// and the stone market square with its three stalls and a lamp post at each corner.
#include "content/level/LevelContext.h"

namespace content {

void BuildProps(LevelContext& level);

}  // namespace content
