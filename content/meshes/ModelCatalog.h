#pragma once
// Every model the game generates, by the name a player would give it ("Flour sack", "Egg",
// "Furnace"). Each entry builds the look of one thing (meshes and child parts, no physics) as a
// new object at the origin, standing on y = 0 and facing +z. The gallery scene shows them all;
// whoever adds a model to the game adds it here.
#include <span>

#include "engine/scene/World.h"

namespace content {

struct ModelEntry {
  const char* name;
  engine::SceneObject& (*build)(engine::World& world);
};

std::span<const ModelEntry> AllModels();

}  // namespace content
