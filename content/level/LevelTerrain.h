#pragma once
// The level's ground: a 100 × 100 m height-field with gentle hills rising to the rim, levelled
// where the map asks for flat ground (the yard, the market, the shed's clearing), and trees
// scattered over the rest but kept off every place of the map, the truck's road and the lane
// from the yard to the market.
#include <memory>

#include "engine/scene/TerrainData.h"

namespace content {

struct TerrainShape {
  static constexpr float kHeight = 10.0f;  // metres from the lowest to the highest sample
  static constexpr int kResolution = 129;  // samples a side
  static constexpr int kTreeCount = 260;
};

// Heights and trees, the same every run (the level is authored, not random). Terrain-local
// coordinates run 0..100; the terrain object stands at (-50, 0, -50).
std::shared_ptr<engine::TerrainData> MakeLevelTerrain();

}  // namespace content
