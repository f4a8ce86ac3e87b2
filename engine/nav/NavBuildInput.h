#pragma once
// What a navigation bake is made from, in world space: triangle soups (the terrain surface,
// static level geometry) and boxes that carve the mesh. The builder never reads the scene itself,
// so the same input can be baked in a test, a benchmark or the level.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TerrainData;

struct NavTriangles {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle
  // Unwalkable geometry still blocks agents but never carries mesh on its surface.
  bool walkable = true;
};

// An oriented box: agents walk around it and never on it.
struct NavBox {
  Vec3 center{0.0f};
  Vec3 halfExtents{0.5f};
  Quat rotation{1, 0, 0, 0};

  void Corners(Vec3 (&out)[8]) const;
};

struct NavBuildInput {
  std::vector<NavTriangles> meshes;
  std::vector<NavBox> obstacles;

  // Two triangles per grid cell of the height-field; `corner` is the terrain object's position.
  void AddTerrain(const TerrainData& data, const Vec3& corner);
  void AddBox(const NavBox& box) { obstacles.push_back(box); }
  void Append(const NavBuildInput& other);
  bool HasWalkableGeometry() const;
};

}  // namespace engine
