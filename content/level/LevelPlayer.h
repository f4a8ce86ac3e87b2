#pragma once
// The player's rig: the capsule that walks, the camera pivot the look pad pitches, the camera
// with its flashlight and ears, the hold point and the hand; and the player controller wired to
// the interface's sticks and buttons.
#include "content/level/LevelHud.h"
#include "engine/scene/World.h"

namespace game {
class PlayerController;
}

namespace content {

game::PlayerController& BuildPlayer(engine::World& world, const engine::Vec3& spawn, const LevelHud& hud);

}  // namespace content
