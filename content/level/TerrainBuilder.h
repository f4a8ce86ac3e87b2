#pragma once
// The night and the ground: the dark sky and fog, the moon's light, the terrain with its trees
// (each with a trunk that stops the player and that walkers go round), and the invisible walls
// round its edge.
#include "content/level/LevelContext.h"

namespace content {

// Sets `level.terrain`.
void BuildTerrain(LevelContext& level);
void BuildBounds(LevelContext& level);

}  // namespace content
