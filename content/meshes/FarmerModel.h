#pragma once
// The old farmer of the intro, standing on y = 0 facing +z: long coat, hat, and a lantern in
// his right hand. His limbs hang from joints named "LegL", "LegR", "ArmL", "ArmR" (the lantern
// is "ArmR/Lantern") and his coat is "Body", so an animation can walk him.
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace content::meshes {

engine::SceneObject& BuildFarmer(engine::World& world);
engine::MeshPtr Lantern();

}  // namespace content::meshes
