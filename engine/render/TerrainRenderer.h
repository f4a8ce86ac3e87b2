#pragma once
// Draws the Terrain on the same object: a grid mesh coloured by height and slope, and the
// terrain's tree instances drawn instanced from their prototypes. An edit of the heights
// (digging) recomputes only the edited block's vertices and the ring around it whose normals
// see the change, and the renderer uploads only those; of the trees, only those standing on
// that ground are placed again.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class Terrain;
struct TerrainBlock;
struct TreeInstance;

class TerrainRenderer : public Component {
 public:
  struct TreePrototype {
    MeshPtr mesh;
    MaterialPtr material;
  };
  // The grid drawn by square blocks of kBlockQuads a side: each a run of the mesh's indices per
  // level of detail, with the box round it in the object's space, so that only the blocks in view
  // are drawn, the far ones coarser. Level l takes every 2^l-th sample inside the block; its rim
  // keeps every sample, so that blocks of any two levels meet without a crack.
  struct IndexRange {
    uint32_t first = 0;
    uint32_t count = 0;
  };
  static constexpr int kDetailLevels = 3;
  struct Block {
    IndexRange levels[kDetailLevels];
    Vec3 min{0}, max{0};
  };
  static constexpr int kBlockQuads = 16;

  Vec4 lowColour{0.16f, 0.22f, 0.10f, 1.0f};    // grass in the hollows
  Vec4 highColour{0.30f, 0.32f, 0.18f, 1.0f};   // dry grass on the tops
  Vec4 slopeColour{0.30f, 0.21f, 0.13f, 1.0f};  // bare earth on steep sides and dug pits
  float slopeStart = 0.25f;  // 1 - normal.y where earth starts to show
  float slopeFull = 0.55f;   // ... and where it is all earth
  MaterialPtr material;      // a vertex-coloured material when unset
  // From how far (metres from the eye to a block's box) a block is drawn at levels 1 and 2: far
  // ground lies under the fog, where a finer grid shows nothing more.
  float detailDistances[kDetailLevels - 1] = {18.0f, 32.0f};
  std::vector<TreePrototype> treePrototypes;

  const Mesh* GetMesh() const { return mesh_.get(); }
  const MeshPtr& SharedMesh() const { return mesh_; }
  const std::vector<Block>& Blocks() const { return blocks_; }
  // The level a block at `distance` metres from the eye is drawn at.
  int DetailLevelAt(float distance) const;
  // World placement of every tree of a prototype (recomputed when the trees or the ground change).
  const std::vector<Mat4>& TreeMatrices(int prototype);
  // Vertices recomputed by the last height edit.
  int LastUpdatedVertexCount() const { return lastUpdated_; }
  // Trees placed again by the last height edit.
  int LastUpdatedTreeCount() const { return lastUpdatedTrees_; }
  Terrain* GetTerrain() const;

 protected:
  void OnCreate() override;

 private:
  void Build();
  // Appends the triangles of block (bx, bz) at a level of detail; false when the block's sides do
  // not divide by the level's step (a short last block), which then keeps the finer level.
  bool AddBlockTriangles(int bx, int bz, int level);
  void UpdateVertex(int x, int z);
  // The box of block (bx, bz) from its vertices.
  void BoundBlock(int bx, int bz);
  void OnHeightsChanged(const TerrainBlock& block);
  void PlaceAllTrees();
  Mat4 TreeMatrix(const TreeInstance& tree, const Mat4& base) const;
  // Places again the trees whose ground reads samples of the block.
  void PlaceTreesOn(const TerrainBlock& block);

  Ref<Terrain> terrain_;
  MeshPtr mesh_;
  std::vector<Block> blocks_;
  int blocksPerSide_ = 0;
  std::vector<std::vector<Mat4>> treeMatrices_;
  size_t treeCount_ = 0;
  bool treesDirty_ = true;
  int lastUpdated_ = 0;
  int lastUpdatedTrees_ = 0;
  // Trees by square cells of kTreeCell samples, and where each tree's matrix sits (prototype,
  // index; -1 for a tree of no prototype), so an edit finds the trees on its ground at once.
  static constexpr int kTreeCell = 16;
  int treeCellsPerSide_ = 0;
  std::vector<std::vector<uint32_t>> treeCells_;
  std::vector<std::pair<int, uint32_t>> treeSlots_;
};

}  // namespace engine
