#pragma once
// The run of the level and its screens: three lives, the run timer, the pause button and the
// pause panel (look sensitivity, resume, camera mode, back to the menu), the camera mode's exit,
// the game-over panel (replay, menu, revive), the loading screen, the win banner and the blood
// on the screen; and the status manager wired to them. Made after the player: the manager
// applies the stored settings to the player's sticks as it is created, and takes the blood.
#include "content/level/LevelContext.h"

namespace content {

void BuildStatus(LevelContext& level);

}  // namespace content
