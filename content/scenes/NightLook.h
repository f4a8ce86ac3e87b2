#pragma once
// The level's night, in one place for every scene that shows it (the level, the model gallery):
// the sky, fog and ambient light, the moon over the yard, and the player's flashlight.
#include "engine/render/Light.h"
#include "engine/scene/World.h"

namespace content {

// Sky, fog and ambient light of the night (replaces the current render settings).
void SetTheNight();
// The moonlight from behind the porch, over the yard.
engine::Light& BuildMoonlight(engine::World& world);
// The flashlight on the player's view: a soft-edged cone that lights the yard 10–15 m out
// without burning a wall at arm's length to white.
engine::Light& AddFlashlight(engine::SceneObject& eye);

}  // namespace content
