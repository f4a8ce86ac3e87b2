#pragma once
// Camera mode's free camera: a camera of its own that flies from where the player looks when
// camera mode begins, with a movement stick and a look pad of its own on the camera-mode panel
// (W/A/S/D and the mouse on the desktop reach them while the player's controls are hidden). The
// game stays paused behind it, so it flies on real time. Made after the status manager.
#include "content/level/LevelContext.h"

namespace game {
class GameStatusManager;
}

namespace content {

void BuildFreeCamera(LevelContext& level, game::GameStatusManager& status);

}  // namespace content
