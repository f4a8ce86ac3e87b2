#pragma once
// The level's buildings and props: the farmhouse with its wooden porch, the dirt yard, the
// stone market square with its lamps, fences, crates and barrels, and the tree meshes.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace content {

// Ground kinds the footsteps know, as object tags.
inline constexpr const char* kGroundGrass = "Grass";
inline constexpr const char* kGroundDirt = "Dirt";
inline constexpr const char* kGroundWood = "Wood";
inline constexpr const char* kGroundStone = "Stone";

// A static box that is seen, collided with and tagged as its ground kind; walkers go round it
// unless it is a floor they walk on.
enum class Walk { Around, On };
engine::SceneObject& SolidBox(engine::World& w, std::string name, const engine::Vec3& centre, const engine::Vec3& size,
                              const engine::Vec4& colour, const char* tag = "Untagged", float yaw = 0.0f,
                              engine::Transform* parent = nullptr, Walk walk = Walk::Around);

void BuildLevelProps(engine::World& world, engine::Transform* terrainRoot);

struct TreeMeshes {
  engine::MeshPtr pine, broad;
  engine::MaterialPtr material;
};
TreeMeshes MakeTreeMeshes();

}  // namespace content
