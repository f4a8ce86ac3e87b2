/*
 * Gives each mesh its id and keeps its bounds and edit records in step with its vertices. Callers
 * edit the arrays directly, then report the edit; until they do, bounds and counters are stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh() : id_(gNextMeshId++) {}

void Mesh::MarkChanged() {
  ++version_;
  ++edits_;
  // The new version forces a full upload, which covers any pending ranges.
  changed_.clear();
  ComputeBounds();
}

void Mesh::MarkVerticesChanged(VertexRange range) {
  if (range.count == 0) return;
  // version_ stays as it is, since raising it would cause a full upload.
  ++edits_;
  changed_.push_back(range);
  // The bounds only grow here: a dug pit must not be culled, a raised hill must not vanish.
  for (uint32_t i = range.first; i < range.first + range.count && i < vertices.size(); ++i) {
    boundsMin_ = glm::min(boundsMin_, vertices[i].position);
    boundsMax_ = glm::max(boundsMax_, vertices[i].position);
  }
  boundsCentre_ = (boundsMin_ + boundsMax_) * 0.5f;
  // Half the box's diagonal: a 2 by 4 by 4 box gives radius 3.
  boundsRadius_ = glm::length(boundsMax_ - boundsMin_) * 0.5f;
}

std::vector<VertexRange> Mesh::TakeChangedRanges() {
  std::vector<VertexRange> out;
  out.swap(changed_);
  return out;
}

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = boundsCentre_ = Vec3(0);
    boundsRadius_ = 0.0f;
    return;
  }
  boundsMin_ = boundsMax_ = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
  boundsCentre_ = (boundsMin_ + boundsMax_) * 0.5f;
  boundsRadius_ = glm::length(boundsMax_ - boundsMin_) * 0.5f;
}

}  // namespace engine
