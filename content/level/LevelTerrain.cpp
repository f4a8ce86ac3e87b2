#include "content/level/LevelTerrain.h"

#include <cmath>

namespace content {
namespace {
using engine::Vec2;

// A smooth value noise from a fixed hash, so the hills never change between runs.
float Hash(int x, int z) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float SmoothNoise(float x, float z) {
  const int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
  float tx = x - static_cast<float>(x0), tz = z - static_cast<float>(z0);
  tx = tx * tx * (3 - 2 * tx);
  tz = tz * tz * (3 - 2 * tz);
  const float a = Hash(x0, z0), b = Hash(x0 + 1, z0), c = Hash(x0, z0 + 1), d = Hash(x0 + 1, z0 + 1);
  return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

// 0 inside a flat place, 1 well away from it, smooth in between.
float Away(Vec2 p, Vec2 centre, float radius) {
  const float d = glm::length(p - centre);
  const float t = std::clamp((d - radius) / 12.0f, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

std::shared_ptr<engine::TerrainData> MakeLevelTerrain() {
  using L = LevelLayout;
  auto data = std::make_shared<engine::TerrainData>(L::kResolution, engine::Vec3(L::kSize, L::kHeight, L::kSize));
  const float spacing = L::kSize / static_cast<float>(L::kResolution - 1);
  auto& h = data->MutableHeights();
  for (int z = 0; z < L::kResolution; ++z) {
    for (int x = 0; x < L::kResolution; ++x) {
      const Vec2 p(static_cast<float>(x) * spacing, static_cast<float>(z) * spacing);
      // Two octaves of rolling hills, a few metres high, rising towards the level's rim.
      float metres = 3.0f * SmoothNoise(p.x / 22.0f, p.y / 22.0f) + 1.2f * SmoothNoise(p.x / 9.0f + 7, p.y / 9.0f + 3);
      const float rim = std::max(std::abs(p.x - 50.0f), std::abs(p.y - 50.0f)) / 50.0f;
      metres += 4.0f * std::pow(std::clamp((rim - 0.8f) / 0.2f, 0.0f, 1.0f), 2.0f);
      const float flat = std::min(Away(p, L::kYardCentre, L::kYardRadius), Away(p, L::kMarketCentre, L::kMarketRadius));
      metres = L::kYardHeight + (metres + 0.5f - L::kYardHeight) * flat;
      h[static_cast<size_t>(z * L::kResolution + x)] = std::clamp(metres / L::kHeight, 0.0f, 1.0f);
    }
  }
  data->NotifyAllChanged();

  // Trees on a jittered grid, kept off the yard, the market, the road between them and the rim.
  auto& trees = data->Trees();
  for (int i = 0; trees.size() < static_cast<size_t>(L::kTreeCount) && i < 4000; ++i) {
    const Vec2 p(4.0f + 92.0f * Hash(i, 11), 4.0f + 92.0f * Hash(i, 23));
    if (glm::length(p - L::kYardCentre) < L::kYardRadius + 4.0f) continue;
    if (glm::length(p - L::kMarketCentre) < L::kMarketRadius + 3.0f) continue;
    // The road runs from the yard to the market and on round the loop the truck drives.
    const Vec2 road = L::kMarketCentre - L::kYardCentre;
    const float along = std::clamp(glm::dot(p - L::kYardCentre, road) / glm::dot(road, road), 0.0f, 1.0f);
    if (glm::length(p - (L::kYardCentre + road * along)) < 5.0f) continue;
    bool crowded = false;
    for (const auto& t : trees)
      if (glm::length(Vec2(t.position.x, t.position.z) * L::kSize - p) < 3.0f) crowded = true;
    if (crowded) continue;
    engine::TreeInstance tree;
    tree.position = engine::Vec3(p.x / L::kSize, 0.0f, p.y / L::kSize);
    tree.heightScale = 0.8f + 0.5f * Hash(i, 31);
    tree.widthScale = 0.85f + 0.3f * Hash(i, 37);
    tree.rotationDegrees = 360.0f * Hash(i, 41);
    tree.prototype = Hash(i, 43) < 0.7f ? 0 : 1;  // pines and a few broad trees
    trees.push_back(tree);
  }
  return data;
}

}  // namespace content
