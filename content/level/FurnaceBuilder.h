#pragma once
// The yard's half of the chain: the stone furnace with its fire, glow, smoke and countdown, the
// table beside it with the empty pide boxes, and the box template's slots.
#include "content/level/LevelContext.h"

namespace content {

void BuildFurnace(LevelContext& level);

}  // namespace content
