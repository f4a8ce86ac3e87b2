#pragma once
// A named child of a generated model: a joint an animation turns, seen as its mesh when given one.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace content::meshes {

// At `at` under `parent`; without a material the mesh shows its own vertex colours.
engine::SceneObject& ModelPart(engine::World& w, const char* name, engine::Transform& parent, const engine::Vec3& at,
                               engine::MeshPtr mesh = nullptr, engine::MaterialPtr material = nullptr);

}  // namespace content::meshes
