#pragma once
// What the player's hand and eye need: the crosshair in the middle of the view, the interact,
// drop and use buttons, the price panel under the crosshair, and the targeting and carrying
// components on the player made by the player builder. The crosshair goes with the controls
// (out of sight in the intro and in camera mode) and hides while the game is paused.
#include "content/level/LevelContext.h"

namespace content {

void BuildInteraction(LevelContext& level);

}  // namespace content
