#pragma once
// Gives every tree painted on a terrain an obstacle: on the first frame a copy of the obstacle
// template stands at the foot of each tree of each active terrain, four times as tall as the
// template, unrotated, a child of its terrain.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Terrain;
}

namespace game {

class TreeObstacleGenerator : public engine::Component {
 public:
  static constexpr float kHeightScale = 4.0f;

  std::string obstaclePrefab;  // template of the obstacle at each tree

  // Creates the obstacles of one terrain, in the order its trees are stored.
  void GenerateObstaclesForTerrain(engine::Terrain& terrain);

 protected:
  void OnStart() override;
};

}  // namespace game
