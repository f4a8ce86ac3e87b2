#pragma once
// A triangle mesh in memory: what content builds and the renderer uploads. It needs no GL, so
// headless runs and tests make meshes freely. The renderer re-uploads a mesh when its version
// changes; a partial change (a terrain block) re-uploads only the vertex range it names.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec4 colour{1};
  Vec2 uv{0};
};

struct VertexRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

class Mesh {
 public:
  Mesh();
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  // Unique for the program's life: the renderer's upload cache is keyed by it.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  // Grows with every edit, whole or partial: equal to an earlier reading means the mesh is as it was.
  uint64_t EditCount() const { return edits_; }
  // After editing vertices or indices: everything is uploaded again and the bounds recomputed.
  void MarkChanged();
  // After editing only these vertices (same count, same indices).
  void MarkVerticesChanged(VertexRange range);
  // Vertex ranges changed since the renderer last took them (an empty list after MarkChanged).
  std::vector<VertexRange> TakeChangedRanges();

  // Local-space bounding sphere (for culling) and box.
  const Vec3& BoundsCentre() const { return boundsCentre_; }
  float BoundsRadius() const { return boundsRadius_; }
  const Vec3& BoundsMin() const { return boundsMin_; }
  const Vec3& BoundsMax() const { return boundsMax_; }
  size_t TriangleCount() const { return indices.size() / 3; }

 private:
  void ComputeBounds();
  uint64_t id_;
  uint64_t version_ = 1;
  uint64_t edits_ = 0;
  std::vector<VertexRange> changed_;
  Vec3 boundsCentre_{0};
  float boundsRadius_ = 0.0f;
  Vec3 boundsMin_{0};
  Vec3 boundsMax_{0};
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
