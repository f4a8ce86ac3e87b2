/*
 * Gathers the geometry for a navigation mesh build: terrain becomes an indexed triangle mesh,
 * boxes yield their corners, and separate inputs can be merged.
 */
#include "engine/nav/NavBuildInput.h"

#include "engine/scene/TerrainData.h"

namespace engine {

void NavBox::Corners(Vec3 (&out)[8]) const {
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 gives (1, -1, 1).
    const Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    out[i] = center + rotation * (sign * halfExtents);
  }
}

void NavBuildInput::AddTerrain(const TerrainData& data, const Vec3& corner) {
  const int n = data.Resolution();
  const Vec2 spacing = data.SampleSpacing();
  const float heightScale = data.Size().y;
  NavTriangles& mesh = meshes.emplace_back();
  mesh.vertices.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      mesh.vertices.push_back(corner + Vec3(static_cast<float>(x) * spacing.x, data.HeightAt(x, z) * heightScale,
                                            static_cast<float>(z) * spacing.y));
  mesh.indices.reserve(static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1) * 6);
  for (int z = 0; z + 1 < n; ++z) {
    for (int x = 0; x + 1 < n; ++x) {
      // Vertices were pushed row by row along x, so with n = 3 the cell at x = 1, z = 1 has
      // corners 4, 5, 7, 8 and triangles 4-7-5 and 5-7-8.
      const int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
      // Wound so that the normals face up (Recast judges slope by the winding).
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
  }
}

// Indices count within their own mesh, so they need no shifting.
void NavBuildInput::Append(const NavBuildInput& other) {
  meshes.insert(meshes.end(), other.meshes.begin(), other.meshes.end());
  obstacles.insert(obstacles.end(), other.obstacles.begin(), other.obstacles.end());
}

// Obstacles alone do not count.
bool NavBuildInput::HasWalkableGeometry() const {
  for (const NavTriangles& m : meshes)
    if (m.walkable && m.indices.size() >= 3) return true;
  return false;
}

}  // namespace engine
