#pragma once
// The level's ground: a 100 × 100 m height-field with gentle hills, a flat farmyard in the
// middle (the house, the kitchen stations and the furnace stand there) and a flat market
// square to the north-east, and the trees scattered over the rest.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/TerrainData.h"

namespace content {

struct LevelLayout {
  static constexpr float kSize = 100.0f;      // metres along x and z
  static constexpr float kHeight = 10.0f;     // metres from the lowest to the highest sample
  static constexpr int kResolution = 129;     // samples a side
  static constexpr float kYardHeight = 2.0f;  // metres, the flat ground of the yard and the market
  // Terrain-local centres and radii (metres) of the flat places.
  static inline const engine::Vec2 kYardCentre{50.0f, 50.0f};
  static constexpr float kYardRadius = 16.0f;
  static inline const engine::Vec2 kMarketCentre{74.0f, 74.0f};
  static constexpr float kMarketRadius = 10.0f;
  static constexpr int kTreeCount = 260;
};

// Heights and trees, the same every run (the level is authored, not random).
std::shared_ptr<engine::TerrainData> MakeLevelTerrain();

}  // namespace content
