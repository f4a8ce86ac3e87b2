#pragma once
// A hen built of parts that its walk, run and laying motions move: "Body" (with the tail),
// "Body/Head", "LegL" and "LegR" (hinged at the hip), "Body/WingL" and "Body/WingR" (hinged at
// the shoulder). It stands on y = 0 at the origin and faces +z. Three feather colourings.
#include "engine/scene/World.h"

namespace content::meshes {

inline constexpr float kHipHeight = 0.16f;
engine::SceneObject& BuildChicken(engine::World& world, engine::Transform* parent = nullptr, int colouring = 0);

}  // namespace content::meshes
