#pragma once
// Static things of the level that are seen, collided with and tagged as their ground kind;
// walkers go round them unless they are a floor to walk on.
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace content {

enum class Walk { Around, On };

engine::SceneObject& Solid(engine::World& w, std::string name, const engine::MeshPtr& mesh, const engine::Vec3& centre,
                           const engine::Vec3& size, const char* tag = "Untagged", float yaw = 0.0f,
                           engine::Transform* parent = nullptr, Walk walk = Walk::Around);
// A plain box of one colour.
engine::SceneObject& SolidBox(engine::World& w, std::string name, const engine::Vec3& centre, const engine::Vec3& size,
                              const engine::Vec4& colour, const char* tag = "Untagged", float yaw = 0.0f,
                              engine::Transform* parent = nullptr, Walk walk = Walk::Around);

}  // namespace content
