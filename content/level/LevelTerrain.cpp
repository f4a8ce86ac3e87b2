#include "content/level/LevelTerrain.h"

#include <cmath>

#include "content/level/LevelMap.h"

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

// World x, z of a terrain-local point.
Vec2 World(Vec2 local) { return local - Vec2(LevelMap::kHalfSize); }

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// 0 on the map's flat ground, 1 away from all of it.
float Flatness(Vec2 at) {
  float flat = 1.0f;
  for (const FlatGround& f : LevelMap::FlatPlaces()) flat = std::min(flat, Away(at, f.centre, f.radius));
  return flat;
}

// Whether a tree may grow here: off the flat ground, every place, the truck's road and the lane.
bool RoomForATree(Vec2 at) {
  for (const FlatGround& f : LevelMap::FlatPlaces())
    if (glm::length(at - f.centre) < f.radius + 3.0f) return false;
  for (const LevelPlace& p : LevelMap::Places())
    if (glm::length(at - p.at) < p.radius + 2.0f) return false;
  const auto road = LevelMap::OfKind(PlaceKind::Route);
  for (size_t i = 0; i < road.size(); ++i)
    if (DistanceToSegment(at, road[i]->at, road[(i + 1) % road.size()]->at) < 5.0f) return false;
  return DistanceToSegment(at, LevelMap::At("Spawn"), LevelMap::At("MarketSquare")) >= 5.0f;
}

}  // namespace

std::shared_ptr<engine::TerrainData> MakeLevelTerrain() {
  using T = TerrainShape;
  const float size = LevelMap::kSize, half = LevelMap::kHalfSize;
  auto data = std::make_shared<engine::TerrainData>(T::kResolution, engine::Vec3(size, T::kHeight, size));
  const float spacing = size / static_cast<float>(T::kResolution - 1);
  auto& h = data->MutableHeights();
  for (int z = 0; z < T::kResolution; ++z) {
    for (int x = 0; x < T::kResolution; ++x) {
      const Vec2 p(static_cast<float>(x) * spacing, static_cast<float>(z) * spacing);
      // Two octaves of rolling hills, a few metres high, rising towards the level's rim.
      float metres = 3.0f * SmoothNoise(p.x / 22.0f, p.y / 22.0f) + 1.2f * SmoothNoise(p.x / 9.0f + 7, p.y / 9.0f + 3);
      const float rim = std::max(std::abs(p.x - half), std::abs(p.y - half)) / half;
      metres += 4.0f * std::pow(std::clamp((rim - 0.8f) / 0.2f, 0.0f, 1.0f), 2.0f);
      metres = LevelMap::kGroundHeight + (metres + 0.5f - LevelMap::kGroundHeight) * Flatness(World(p));
      h[static_cast<size_t>(z * T::kResolution + x)] = std::clamp(metres / T::kHeight, 0.0f, 1.0f);
    }
  }
  data->NotifyAllChanged();

  // Trees on a jittered scatter, a few metres apart.
  auto& trees = data->Trees();
  for (int i = 0; trees.size() < static_cast<size_t>(T::kTreeCount) && i < 4000; ++i) {
    const Vec2 p(4.0f + 92.0f * Hash(i, 11), 4.0f + 92.0f * Hash(i, 23));
    if (!RoomForATree(World(p))) continue;
    bool crowded = false;
    for (const auto& t : trees)
      if (glm::length(Vec2(t.position.x, t.position.z) * size - p) < 3.0f) crowded = true;
    if (crowded) continue;
    engine::TreeInstance tree;
    tree.position = engine::Vec3(p.x / size, 0.0f, p.y / size);
    tree.heightScale = 0.8f + 0.5f * Hash(i, 31);
    tree.widthScale = 0.85f + 0.3f * Hash(i, 37);
    tree.rotationDegrees = 360.0f * Hash(i, 41);
    tree.prototype = Hash(i, 43) < 0.7f ? 0 : 1;  // pines and a few broad trees
    trees.push_back(tree);
  }
  return data;
}

}  // namespace content
