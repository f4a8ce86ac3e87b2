#pragma once
// The assembly shed in the clearing south-west of the house: a lean-to round a workbench that is
// the electronics assembly station, with its counters, the marker floating over it while a part
// is carried, and the metal detector it puts together (switched on at completion); and the
// spawner that scatters the six electronic parts round the shed and on the way there.
#include "content/level/LevelContext.h"

namespace content {

void BuildAssembly(LevelContext& level);

}  // namespace content
