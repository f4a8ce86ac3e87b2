/*
 * OnStart walks the terrains it finds and, for each tree in their data, creates an obstacle from
 * the named template, stretches it and hangs it under the terrain.
 */
#include "game/tools/TreeObstacleGenerator.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"

namespace game {

void TreeObstacleGenerator::OnStart() {
  if (obstaclePrefab.empty()) {
    engine::Log::Error("Obstacle Prefab atanmadı!");
    return;
  }
  for (engine::Terrain* terrain : GetWorld().FindObjectsOfType<engine::Terrain>()) GenerateObstaclesForTerrain(*terrain);
}

void TreeObstacleGenerator::GenerateObstaclesForTerrain(engine::Terrain& terrain) {
  const engine::TerrainData& data = terrain.Data();
  engine::Transform& parent = terrain.GetTransform();
  const engine::Vec3 corner = parent.Position();
  const engine::Vec3 size = data.Size();
  for (const engine::TreeInstance& tree : data.Trees()) {
    // Our trees keep only x and z; their foot is on the ground there.
    const float x = tree.position.x * size.x, z = tree.position.z * size.z;
    // Tree positions are fractions of the terrain's size: x = 0.25 on a terrain 200 wide is 50
    // from the corner, so with the corner at 100 the foot stands at 150.
    const engine::Vec3 foot = corner + engine::Vec3(x, data.InterpolatedHeight(x, z), z);
    engine::SceneObject* obstacle = GetWorld().Instantiate(obstaclePrefab, foot, engine::math::Identity());
    // The same template name serves every tree, so the first failure ends this terrain with one
    // warning instead of one per tree.
    if (!obstacle) {
      engine::Log::Warning(engine::Str("tree obstacles on \"", Object().Name(), "\": no template \"", obstaclePrefab,
                                       "\", the trees of \"", terrain.Object().Name(), "\" get none"));
      return;
    }
    obstacle->GetTransform().SetLocalScale({1, kHeightScale, 1});
    obstacle->GetTransform().SetParent(&parent, true);
  }
}

}  // namespace game
