#pragma once
// Scenery that stands still is drawn merged: the renderers of one look (one plain opaque material,
// the same by value) standing in one square of the level become one mesh in world space, one
// draw instead of one each (a software rasteriser pays dearly for every draw).
//
// A renderer joins its batch once it has stood still for kSettleFrames frames with the same mesh
// and material. One that moves, changes its mesh, its material or its look, takes a second
// material (an outline), or is switched off or destroyed leaves at once, drawn on its own again
// that very frame, and its batch is built anew without it. No GL here.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Recycler.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

class StaticBatches {
 public:
  static constexpr int kSettleFrames = 30;
  static constexpr float kCellSize = 16.0f;  // metres a side of a batch's square
  static constexpr size_t kMaxMemberVertices = 4096;  // larger meshes gain nothing from merging

  // What a batch's members share: the material's values that show.
  struct Look {
    Vec4 colour{1};
    Vec3 emissive{0};
    std::string texture;
    bool useVertexColour = true;
    bool unlit = false;
    bool doubleSided = false;
    bool operator==(const Look&) const = default;
  };
  struct Batch {
    Look look;
    int cellX = 0, cellZ = 0;
    MeshPtr mesh;          // its members' triangles in world space; empty when none is left
    MaterialPtr material;  // of the look
    std::vector<const MeshRenderer*> members;  // in the order they joined, so a rebuild lays them out alike
    bool dirty = false;
  };

  // Offers a renderer drawn this frame (enabled, with a mesh) at its world placement: true when
  // its batch draws it, false when it is to be drawn on its own.
  bool Claim(const MeshRenderer& renderer, const Mat4& model, uint64_t frame);
  // After every renderer of the frame was offered: those not offered leave, and the batches that
  // changed are built again.
  void Update(uint64_t frame);
  const std::vector<Batch>& Batches() const { return batches_; }
  // Batches built since the start (for tests).
  int Rebuilds() const { return rebuilds_; }

 private:
  struct Member {
    Ref<const MeshRenderer> renderer;
    MeshPtr mesh;
    uint64_t meshEdits = 0;
    MaterialPtr material;
    Mat4 model{1};
    int stillFrames = 0;
    int batch = -1;
    uint64_t seen = 0;
  };
  // The material a renderer may be merged in, or null.
  static const MaterialPtr* MergeableMaterial(const MeshRenderer& renderer);
  void Join(const MeshRenderer* renderer, Member& member);
  void Leave(const MeshRenderer* renderer, Member& member);
  void Rebuild(int batch);

  using Members = std::unordered_map<const MeshRenderer*, Member, std::hash<const MeshRenderer*>,
                                     std::equal_to<const MeshRenderer*>,
                                     RecyclingAllocator<std::pair<const MeshRenderer* const, Member>>>;
  Members members_;
  std::vector<Batch> batches_;
  int rebuilds_ = 0;
};

}  // namespace engine
