/*
 * Stores a square grid of heights and turns it into scaled heights and normals. SetHeights clips a
 * block to the grid, limits the values and raises heightsChanged; code that edits the raw vector
 * calls NotifyAllChanged for the same effect on the whole grid. Queries read through HeightAt,
 * whose index clamping lets them reach past the edge.
 */
#include "engine/scene/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

TerrainData::TerrainData(int resolution, const Vec3& size) {
  // The sample spacing divides by resolution - 1, so a single sample per side would divide by
  // zero.
  if (resolution < 2) {
    Log::Warning(Str("terrain resolution ", resolution, " is too small, using 2"));
    resolution = 2;
  }
  Vec3 s = size;
  for (int i = 0; i < 3; ++i) {
    // The negated comparison also catches NaN.
    if (!(s[i] > 0.0f) || !std::isfinite(s[i])) {
      Log::Warning(Str("terrain size must be positive, axis ", i, " set to 1"));
      s[i] = 1.0f;
    }
  }
  resolution_ = resolution;
  size_ = s;
  heights_.assign(static_cast<size_t>(resolution) * static_cast<size_t>(resolution), 0.0f);
}

Vec2 TerrainData::SampleSpacing() const {
  return {size_.x / static_cast<float>(resolution_ - 1), size_.z / static_cast<float>(resolution_ - 1)};
}

float TerrainData::HeightAt(int x, int z) const {
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[static_cast<size_t>(z) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)];
}

// An index outside the grid writes nothing, whereas HeightAt reads the nearest edge sample.
void TerrainData::SetHeightAt(int x, int z, float h) { SetHeights(x, z, 1, 1, {h}); }

// Clips both ends separately: at resolution 5, x = -2 with width 4 leaves columns 0 and 1, so
// width 2. A block fully outside comes back with zero width or height.
TerrainBlock TerrainData::Clamp(int x, int z, int width, int height) const {
  const int x0 = std::clamp(x, 0, resolution_), z0 = std::clamp(z, 0, resolution_);
  const int x1 = std::clamp(x + std::max(width, 0), 0, resolution_);
  const int z1 = std::clamp(z + std::max(height, 0), 0, resolution_);
  return {x0, z0, x1 - x0, z1 - z0};
}

TerrainBlock TerrainData::GetHeights(int x, int z, int width, int height, std::vector<float>& out) const {
  const TerrainBlock b = Clamp(x, z, width, height);
  out.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
  for (int r = 0; r < b.height; ++r)
    for (int c = 0; c < b.width; ++c)
      out[static_cast<size_t>(r * b.width + c)] = HeightAt(b.x + c, b.z + r);
  return b;
}

TerrainBlock TerrainData::SetHeights(int x, int z, int width, int height, const std::vector<float>& values) {
  if (width <= 0 || height <= 0 || values.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    if (width > 0 && height > 0) Log::Warning("terrain block write with too few values ignored");
    return {x, z, 0, 0};
  }
  const TerrainBlock b = Clamp(x, z, width, height);
  for (int r = 0; r < b.height; ++r) {
    for (int c = 0; c < b.width; ++c) {
      // Index into the caller's block, which may start outside the grid.
      const size_t src = static_cast<size_t>((b.z - z + r) * width + (b.x - x + c));
      float v = values[src];
      // std::clamp would let NaN through, so non-finite values are replaced by 0.
      v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
      heights_[static_cast<size_t>(b.z + r) * static_cast<size_t>(resolution_) + static_cast<size_t>(b.x + c)] = v;
    }
  }
  if (b.width > 0 && b.height > 0) heightsChanged.Invoke(b);
  return b;
}

void TerrainData::NotifyAllChanged() {
  for (float& h : heights_) h = std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
  heightsChanged.Invoke(TerrainBlock{0, 0, resolution_, resolution_});
}

// Blends the four samples around the point. At resolution 3 and size.x 10 the spacing is 5, so
// localX 7.5 gives fx 1.5, halfway between columns 1 and 2. On the far edge HeightAt clamps x0 + 1
// back, and its weight is 0.
float TerrainData::InterpolatedHeight(float localX, float localZ) const {
  const Vec2 sp = SampleSpacing();
  const float fx = std::clamp(localX / sp.x, 0.0f, static_cast<float>(resolution_ - 1));
  const float fz = std::clamp(localZ / sp.y, 0.0f, static_cast<float>(resolution_ - 1));
  const int x0 = static_cast<int>(std::floor(fx)), z0 = static_cast<int>(std::floor(fz));
  const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  const float h00 = HeightAt(x0, z0), h10 = HeightAt(x0 + 1, z0);
  const float h01 = HeightAt(x0, z0 + 1), h11 = HeightAt(x0 + 1, z0 + 1);
  const float h = (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
  return h * size_.y;
}

Vec3 TerrainData::NormalAt(float localX, float localZ) const {
  const Vec2 sp = SampleSpacing();
  const float hl = InterpolatedHeight(localX - sp.x, localZ), hr = InterpolatedHeight(localX + sp.x, localZ);
  const float hd = InterpolatedHeight(localX, localZ - sp.y), hu = InterpolatedHeight(localX, localZ + sp.y);
  // This is (-dh/dx, 1, -dh/dz) from differences two spacings wide, multiplied through by 2 *
  // sp.x; sp.y holds the z spacing, hence the ratio in the last component.
  return glm::normalize(Vec3(hl - hr, 2.0f * sp.x, (hd - hu) * sp.x / sp.y));
}

}  // namespace engine
