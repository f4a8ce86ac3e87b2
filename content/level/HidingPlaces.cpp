#include "content/level/HidingPlaces.h"

#include "content/level/Solids.h"
#include "content/meshes/HayBaleMesh.h"

namespace content {
using namespace engine;
using meshes::kHayBaleSize;

void BuildHidingPlaces(LevelContext& level) {
  World& w = level.world;
  const LevelPlace& bales = LevelMap::Get("HayBales");
  const Vec3 ground = level.Ground(bales.at);
  const Quat turn = math::FromEuler({0, bales.yaw, 0});
  SceneObject& wall = w.CreateObject("HayBales");
  wall.GetTransform().SetPosition(ground);
  const MeshPtr bale = meshes::HayBale();
  // Three along and two high, one more on top: 1.65 m of straw.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < (row < 2 ? 3 : 1); ++i) {
      const float along = row < 2 ? (static_cast<float>(i) - 1.0f) * (kHayBaleSize.x + 0.02f) : 0.3f;
      const Vec3 local(along, kHayBaleSize.y * (0.5f + static_cast<float>(row)), 0);
      Solid(w, "HayBale", bale, ground + turn * local, kHayBaleSize, "Untagged", bales.yaw, &wall.GetTransform());
    }
}

}  // namespace content
