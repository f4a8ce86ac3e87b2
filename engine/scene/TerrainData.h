#pragma once
// The height-field of a terrain, shared by the physics collider, the terrain mesh and the
// navigation bake. Heights are normalised 0..1 and scaled by size.y; the grid has
// resolution × resolution samples over size.x × size.z, sample (row = z, column = x).
// Writers announce the edited block, and each user updates only that block.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

struct TerrainBlock {
  int x = 0;  // first column
  int z = 0;  // first row
  int width = 0;
  int height = 0;
};

struct TreeInstance {
  Vec3 position;  // normalised 0..1 in x and z; y is filled from the ground when placed
  float widthScale = 1.0f;
  float heightScale = 1.0f;
  float rotationDegrees = 0.0f;
  int prototype = 0;
};

class TerrainData {
 public:
  TerrainData() = default;
  // A resolution below 2 becomes 2; a zero or negative size becomes 1 (with a warning).
  TerrainData(int resolution, const Vec3& size);

  int Resolution() const { return resolution_; }
  const Vec3& Size() const { return size_; }
  // Distance between two samples along x and z.
  Vec2 SampleSpacing() const;

  float HeightAt(int x, int z) const;  // normalised, clamped indices
  void SetHeightAt(int x, int z, float h);
  // Copies a block into `out` (row-major, width × height); the block is clamped to the grid
  // and the clamped block is returned.
  TerrainBlock GetHeights(int x, int z, int width, int height, std::vector<float>& out) const;
  // Writes a block from `values` (row-major, width × height), clamped to the grid and to 0..1.
  TerrainBlock SetHeights(int x, int z, int width, int height, const std::vector<float>& values);
  const std::vector<float>& Heights() const { return heights_; }
  std::vector<float>& MutableHeights() { return heights_; }
  // After writing MutableHeights() directly: announce the whole grid as changed.
  void NotifyAllChanged();

  // World-space height (0..size.y) at a local point (x, z in 0..size), bilinear.
  float InterpolatedHeight(float localX, float localZ) const;
  // Surface normal at a local point.
  Vec3 NormalAt(float localX, float localZ) const;

  std::vector<TreeInstance>& Trees() { return trees_; }
  const std::vector<TreeInstance>& Trees() const { return trees_; }

  // Raised after every block write with the clamped block.
  Event<const TerrainBlock&> heightsChanged;

 private:
  TerrainBlock Clamp(int x, int z, int width, int height) const;
  int resolution_ = 2;
  Vec3 size_{1, 1, 1};
  std::vector<float> heights_ = std::vector<float>(4, 0.0f);
  std::vector<TreeInstance> trees_;
};

}  // namespace engine
