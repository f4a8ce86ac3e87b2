/*
 * Turns a height grid into one mesh whose vertices serve every detail level, with a range of
 * indices for each block at each level. OnCreate finds the terrain, builds the mesh and subscribes
 * to height edits. An edit then rewrites only the vertices around it, the bounds of the blocks it
 * touches and the matrices of trees near it; the indices stay, as they depend on the grid's size
 * alone. Tree matrices are laid out in full when first asked for, and again once the number of
 * trees or prototypes differs.
 */
#include "engine/render/TerrainRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Terrain.h"

namespace engine {

Terrain* TerrainRenderer::GetTerrain() const { return terrain_.Get(); }

void TerrainRenderer::OnCreate() {
  Terrain* t = Object().GetComponent<Terrain>();
  if (!t) {
    Log::Warning(Str("TerrainRenderer on '", Object().Name(), "' has no Terrain on its object: nothing is drawn"));
    return;
  }
  terrain_ = t;
  // A material set beforehand is kept. The default one must show vertex colours, because that is
  // where UpdateVertex puts the tint for height and slope.
  if (!material) {
    material = std::make_shared<Material>();
    material->useVertexColour = true;
  }
  Build();
  t->Data().heightsChanged.Add(*this, [this](const TerrainBlock& b) { OnHeightsChanged(b); });
}

void TerrainRenderer::Build() {
  const TerrainData& d = terrain_->Data();
  const int n = d.Resolution();
  mesh_ = std::make_shared<Mesh>();
  mesh_->vertices.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
  const Vec2 sp = d.SampleSpacing();
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      MeshVertex& v = mesh_->vertices[static_cast<size_t>(z * n + x)];
      v.uv = {static_cast<float>(x) * sp.x, static_cast<float>(z) * sp.y};  // metres: textures tile
      UpdateVertex(x, z);
    }
  // Six indices a quad at full detail, about four more for the two coarser levels.
  mesh_->indices.reserve(static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1) * 10);
  // The blocks of each level one after the other, rows of blocks from the south: neighbours in
  // view at one level are one run of indices.
  const int quads = n - 1;
  // Rounded up, so a narrower last block takes the remainder: if a block had 32 quads, 100 quads
  // would give 131 / 32 = 4 blocks, the last one 4 quads wide.
  blocksPerSide_ = (quads + kBlockQuads - 1) / kBlockQuads;
  blocks_.assign(static_cast<size_t>(blocksPerSide_) * static_cast<size_t>(blocksPerSide_), {});
  for (int level = 0; level < kDetailLevels; ++level)
    for (int bz = 0; bz < blocksPerSide_; ++bz)
      for (int bx = 0; bx < blocksPerSide_; ++bx) {
        Block& block = blocks_[static_cast<size_t>(bz * blocksPerSide_ + bx)];
        IndexRange& range = block.levels[level];
        range.first = static_cast<uint32_t>(mesh_->indices.size());
        // A refused level has added no indices, so the block reuses the range of the next finer
        // level. Level 0 has a step of 1, which divides every width, so it is never refused and
        // level - 1 stays in range.
        if (AddBlockTriangles(bx, bz, level))
          range.count = static_cast<uint32_t>(mesh_->indices.size()) - range.first;
        else
          range = block.levels[level - 1];
        if (level == 0) BoundBlock(bx, bz);
      }
  mesh_->MarkChanged();
  treesDirty_ = true;
}

bool TerrainRenderer::AddBlockTriangles(int bx, int bz, int level) {
  const int n = terrain_->Data().Resolution();
  const int step = 1 << level;
  const int x0 = bx * kBlockQuads, z0 = bz * kBlockQuads;
  const int width = std::min(n - 1, x0 + kBlockQuads) - x0, depth = std::min(n - 1, z0 + kBlockQuads) - z0;
  // A coarse cell must fit a whole number of times: a block 6 quads wide takes step 2 but not step
  // 4.
  if (width % step != 0 || depth % step != 0) return false;
  auto at = [n](int x, int z) { return static_cast<uint32_t>(z * n + x); };
  std::vector<uint32_t>& out = mesh_->indices;
  // Room for a cell with all four sides on the rim, which needs 4 * step entries; the step divides
  // the block's width, so it is at most kBlockQuads.
  uint32_t rim[4 * kBlockQuads + 4];
  for (int z = z0; z < z0 + depth; z += step)
    for (int x = x0; x < x0 + width; x += step) {
      const bool west = x == x0, east = x + step == x0 + width, south = z == z0, north = z + step == z0 + depth;
      // Rim cells keep every sample on the block's border whatever the level, so neighbours at
      // different levels meet on the same vertices and no cracks open. At step 1 there is nothing
      // to add, nor a sample in the middle to fan from.
      if (step == 1 || !(west || east || south || north)) {
        // Two triangles, turning the same way as every other: (x, z) → (x, z+s) → (x+s, z+s).
        for (uint32_t i : {at(x, z), at(x, z + step), at(x + step, z + step), at(x, z), at(x + step, z + step), at(x + step, z)})
          out.push_back(i);
        continue;
      }
      // A cell on the block's rim: its outline in the same turn, every sample along the rim's
      // sides, fanned from the cell's middle sample.
      int count = 0;
      // Each side starts at its own corner and leaves its end to the next side, so no corner comes
      // twice. With step 4 and only the west side on the rim, this loop gives 4 samples and the
      // others 1 each: 7 points, hence 7 triangles, the last closed by the modulo below.
      for (int k = 0; k < step; k += west ? 1 : step) rim[count++] = at(x, z + k);
      for (int k = 0; k < step; k += north ? 1 : step) rim[count++] = at(x + k, z + step);
      for (int k = 0; k < step; k += east ? 1 : step) rim[count++] = at(x + step, z + step - k);
      for (int k = 0; k < step; k += south ? 1 : step) rim[count++] = at(x + step - k, z);
      const uint32_t middle = at(x + step / 2, z + step / 2);
      for (int i = 0; i < count; ++i) {
        out.push_back(middle);
        out.push_back(rim[i]);
        out.push_back(rim[(i + 1) % count]);
      }
    }
  return true;
}

// Counts the thresholds reached, so detailDistances must ascend. With 40 and 90, a distance of 39
// gives level 0, 40 gives 1 and 90 gives 2.
int TerrainRenderer::DetailLevelAt(float distance) const {
  int level = 0;
  while (level < kDetailLevels - 1 && distance >= detailDistances[level]) ++level;
  return level;
}

void TerrainRenderer::UpdateVertex(int x, int z) {
  const TerrainData& d = terrain_->Data();
  const int n = d.Resolution();
  const Vec2 sp = d.SampleSpacing();
  const float sy = d.Size().y;
  MeshVertex& v = mesh_->vertices[static_cast<size_t>(z * n + x)];
  const float h = d.HeightAt(x, z);
  v.position = {static_cast<float>(x) * sp.x, h * sy, static_cast<float>(z) * sp.y};
  // Central differences over the neighbours (one-sided at the edges, through clamped indices).
  const float dx = (d.HeightAt(x + 1, z) - d.HeightAt(x - 1, z)) * sy / (sp.x * static_cast<float>(std::min(x + 1, n - 1) - std::max(x - 1, 0)));
  // The divisor is the distance really spanned: at z = 5 it is 6 - 4 = 2 spacings, at z = 0 it is
  // 1 - 0 = 1.
  const float dz = (d.HeightAt(x, z + 1) - d.HeightAt(x, z - 1)) * sy / (sp.y * static_cast<float>(std::min(z + 1, n - 1) - std::max(z - 1, 0)));
  v.normal = glm::normalize(Vec3(-dx, 1.0f, -dz));
  // 0 on level ground, rising with the slope. With slopeStart 0.1 and slopeFull 0.3, a 45° slope
  // has normal.y 0.707, so (0.293 - 0.1) / 0.2 is about 0.96. The floor on the divisor avoids
  // dividing by zero when both settings are equal.
  const float steep = std::clamp((1.0f - v.normal.y - slopeStart) / std::max(slopeFull - slopeStart, 1e-4f), 0.0f, 1.0f);
  v.colour = glm::mix(glm::mix(lowColour, highColour, h), slopeColour, steep);
}

void TerrainRenderer::BoundBlock(int bx, int bz) {
  const int n = terrain_->Data().Resolution();
  Block& block = blocks_[static_cast<size_t>(bz * blocksPerSide_ + bx)];
  // Started inside out, so the first vertex sets both ends. Positions are read from the mesh, so
  // UpdateVertex must have run on the block before this.
  block.min = Vec3(1e30f);
  block.max = Vec3(-1e30f);
  for (int z = bz * kBlockQuads; z <= std::min(n - 1, (bz + 1) * kBlockQuads); ++z)
    for (int x = bx * kBlockQuads; x <= std::min(n - 1, (bx + 1) * kBlockQuads); ++x) {
      const Vec3& p = mesh_->vertices[static_cast<size_t>(z * n + x)].position;
      block.min = glm::min(block.min, p);
      block.max = glm::max(block.max, p);
    }
}

void TerrainRenderer::OnHeightsChanged(const TerrainBlock& b) {
  if (!mesh_ || !terrain_) return;
  const int n = terrain_->Data().Resolution();
  if (static_cast<size_t>(n) * static_cast<size_t>(n) != mesh_->vertices.size()) {
    Build();  // the grid was replaced wholesale
    lastUpdated_ = static_cast<int>(mesh_->vertices.size());
    return;
  }
  // One sample more on each side: their normals read the edited heights.
  const int x0 = std::max(0, b.x - 1), x1 = std::min(n - 1, b.x + b.width);
  // The block's end is one past its last edited sample, which already makes it the extra
  // neighbour: z 10 with height 5 edits 10 to 14 and updates 9 to 15.
  const int z0 = std::max(0, b.z - 1), z1 = std::min(n - 1, b.z + b.height);
  lastUpdated_ = 0;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) UpdateVertex(x, z);
    lastUpdated_ += x1 - x0 + 1;
    // A row is one unbroken run of vertices, so each row is marked by itself and the samples
    // beside the edit are left out.
    mesh_->MarkVerticesChanged({static_cast<uint32_t>(z * n + x0), static_cast<uint32_t>(x1 - x0 + 1)});
  }
  // The blocks whose corners or insides hold a changed sample (an edge sample is in two).
  const int last = blocksPerSide_ - 1;
  // With 32 quads a block, sample 32 closes block 0 and opens block 1: 31 / 32 = 0 and 32 / 32 = 1
  // cover both. The last sample of the grid would land one block too far, hence the limit.
  for (int bz = std::max(0, (z0 - 1) / kBlockQuads); bz <= std::min(last, z1 / kBlockQuads); ++bz)
    for (int bx = std::max(0, (x0 - 1) / kBlockQuads); bx <= std::min(last, x1 / kBlockQuads); ++bx) BoundBlock(bx, bz);
  PlaceTreesOn(b);
}

const std::vector<Mat4>& TerrainRenderer::TreeMatrices(int prototype) {
  static const std::vector<Mat4> kNone;
  Terrain* t = terrain_.Get();
  if (!t || prototype < 0 || prototype >= static_cast<int>(treePrototypes.size())) return kNone;
  if (treesDirty_ || treeCount_ != t->Data().Trees().size() || treeMatrices_.size() != treePrototypes.size())
    PlaceAllTrees();
  // A reference to the renderer's own list: a later full placement reassigns it, so callers
  // shouldn't hold on to it.
  return treeMatrices_[static_cast<size_t>(prototype)];
}

Mat4 TerrainRenderer::TreeMatrix(const TreeInstance& tree, const Mat4& base) const {
  const TerrainData& d = terrain_->Data();
  const float lx = tree.position.x * d.Size().x, lz = tree.position.z * d.Size().z;
  const Vec3 local(lx, d.InterpolatedHeight(lx, lz), lz);
  // Each step multiplies on the right, so a tree's vertex is scaled first, then turned, then moved
  // to its foot and last taken into the world by base.
  Mat4 m = glm::translate(base, local);
  m = glm::rotate(m, tree.rotationDegrees * math::kDegToRad, math::kUp);
  return glm::scale(m, Vec3(tree.widthScale, tree.heightScale, tree.widthScale));
}

void TerrainRenderer::PlaceAllTrees() {
  const TerrainData& d = terrain_->Data();
  treeMatrices_.assign(treePrototypes.size(), {});
  // One more than the division gives, so that the last sample has a cell: with 129 samples and
  // cells of 16, sample 128 falls in cell 8, the ninth.
  treeCellsPerSide_ = (d.Resolution() - 1) / kTreeCell + 1;
  treeCells_.assign(static_cast<size_t>(treeCellsPerSide_) * static_cast<size_t>(treeCellsPerSide_), {});
  treeSlots_.assign(d.Trees().size(), {-1, 0});
  const Mat4 base = GetTransform().LocalToWorld();
  const float last = static_cast<float>(d.Resolution() - 1);
  for (size_t i = 0; i < d.Trees().size(); ++i) {
    const TreeInstance& tree = d.Trees()[i];
    if (tree.prototype < 0 || tree.prototype >= static_cast<int>(treePrototypes.size())) continue;
    std::vector<Mat4>& matrices = treeMatrices_[static_cast<size_t>(tree.prototype)];
    // Remembers where the tree's matrix lies, so that an edit can overwrite it without a search. A
    // tree with an unknown prototype keeps -1 and enters no cell.
    treeSlots_[i] = {tree.prototype, static_cast<uint32_t>(matrices.size())};
    matrices.push_back(TreeMatrix(tree, base));
    // Clamped, so a tree placed outside the terrain still lands in a border cell and not outside
    // the array.
    const int cx = static_cast<int>(std::clamp(tree.position.x * last, 0.0f, last)) / kTreeCell;
    const int cz = static_cast<int>(std::clamp(tree.position.z * last, 0.0f, last)) / kTreeCell;
    treeCells_[static_cast<size_t>(cz * treeCellsPerSide_ + cx)].push_back(static_cast<uint32_t>(i));
  }
  treeCount_ = d.Trees().size();
  treesDirty_ = false;
}

void TerrainRenderer::PlaceTreesOn(const TerrainBlock& b) {
  lastUpdatedTrees_ = 0;
  const TerrainData& d = terrain_->Data();
  // The slots and cells describe the last full placement; once the counts differ they may point at
  // the wrong matrices, so nothing is patched.
  if (treesDirty_ || treeCount_ != d.Trees().size() || treeMatrices_.size() != treePrototypes.size()) {
    treesDirty_ = true;  // placed in full when next asked for
    return;
  }
  // A tree reads the four samples round its foot: those standing up to one sample before the
  // block see the edit too.
  const int c0 = std::max(0, b.x - 1) / kTreeCell, c1 = std::min(d.Resolution() - 1, b.x + b.width) / kTreeCell;
  const int r0 = std::max(0, b.z - 1) / kTreeCell, r1 = std::min(d.Resolution() - 1, b.z + b.height) / kTreeCell;
  const Mat4 base = GetTransform().LocalToWorld();
  for (int cz = r0; cz <= r1; ++cz)
    for (int cx = c0; cx <= c1; ++cx)
      for (uint32_t i : treeCells_[static_cast<size_t>(cz * treeCellsPerSide_ + cx)]) {
        const auto [prototype, slot] = treeSlots_[i];
        if (prototype < 0) continue;
        // Written in place: the order and length of the list stay as they were, and so do the
        // other trees' slots.
        treeMatrices_[static_cast<size_t>(prototype)][slot] = TreeMatrix(d.Trees()[i], base);
        ++lastUpdatedTrees_;
      }
}

}  // namespace engine
