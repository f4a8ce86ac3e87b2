#pragma once
// The GL copies of meshes, keyed by mesh id. A mesh is uploaded on first use, again in full when
// its version changes, and only in its changed vertex ranges after a partial edit. Copies of
// meshes that no longer exist are freed.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {

class GpuMeshCache {
 public:
  struct Entry {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    int32_t indexCount = 0;
    std::weak_ptr<Mesh> mesh;
    uint64_t lastFrame = 0;
  };

  GpuMeshCache() = default;
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;
  ~GpuMeshCache();

  // The buffers of a mesh, made or refreshed as needed. The VAO reads per-instance matrices
  // (attributes 4 to 7) from `instanceBuffer` at the offset the caller sets with BindInstances.
  Entry& Get(const MeshPtr& mesh, uint64_t frame);
  static void BindInstances(uint32_t instanceBuffer, size_t byteOffset);
  // Frees the copies of meshes that are gone.
  void Prune();
  void Release();
  size_t Size() const { return entries_.size(); }
  // Vertices sent by partial uploads since the last call (tests check a dig sends only its block).
  size_t TakePartialUploadVertexCount();

 private:
  void Upload(Entry& e, const Mesh& mesh);
  std::unordered_map<uint64_t, Entry> entries_;
  size_t partialVertices_ = 0;
};

}  // namespace engine
