#pragma once
// Money and notices: the money counter top right with its pop and sounds, the insufficient
// balance notice, the wallet that owns them, and the information panel low in the middle.
#include "content/level/LevelContext.h"

namespace content {

void BuildEconomy(LevelContext& level);

}  // namespace content
