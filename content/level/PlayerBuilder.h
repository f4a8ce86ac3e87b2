#pragma once
// The player: the capsule that walks, the camera pivot the look pad pitches, the camera with
// its flashlight and ears, the hold point and the hand; the movement stick, the look pad and
// the run button with its stamina bar, all wired to the player controller. The player stands
// on the map's spawn, on the porch, facing north over the yard.
#include "content/level/LevelContext.h"

namespace content {

void BuildPlayer(LevelContext& level);

}  // namespace content
