// The terrain mesh follows height edits block by block: a dig recomputes the edited samples and
// the ring around them (whose normals read the edit), and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/render/TerrainRenderer.h"
#include "engine/scene/Terrain.h"
#include "tests/support/WorldTest.h"

namespace engine {
namespace {

class TerrainMesh : public testing::WorldTest {
 protected:
  TerrainRenderer& MakeTerrain(int resolution = 33) {
    SceneObject& o = Make("Ground");
    auto data = std::make_shared<TerrainData>(resolution, Vec3(32, 10, 32));
    for (float& h : data->MutableHeights()) h = 0.5f;
    o.AddComponent<Terrain>(data);
    auto& r = o.AddComponent<TerrainRenderer>();
    Step();
    return r;
  }
  // How many vertices differ between two copies, and whether all lie inside a block of samples.
  static int CountChanged(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b, int n, TerrainBlock inside,
                          bool& allInside) {
    int changed = 0;
    allInside = true;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].position == b[i].position && a[i].normal == b[i].normal && a[i].colour == b[i].colour) continue;
      ++changed;
      const int x = static_cast<int>(i) % n, z = static_cast<int>(i) / n;
      if (x < inside.x || x >= inside.x + inside.width || z < inside.z || z >= inside.z + inside.height) allInside = false;
    }
    return changed;
  }
};

TEST_F(TerrainMesh, GridMatchesTheHeightField) {
  TerrainRenderer& r = MakeTerrain(17);
  const Mesh& m = *r.GetMesh();
  EXPECT_EQ(m.vertices.size(), 17u * 17u);
  EXPECT_EQ(r.Blocks()[0].levels[0].count, 16u * 16u * 6u);  // the full grid, before its coarser levels
  EXPECT_FLOAT_EQ(m.vertices[17 * 3 + 5].position.y, 5.0f);
  EXPECT_FLOAT_EQ(m.vertices.back().position.x, 32.0f);
  // Triangles face up (clockwise from above in our left-handed frame).
  const Vec3& a = m.vertices[m.indices[0]].position;
  EXPECT_GT(glm::cross(m.vertices[m.indices[1]].position - a, m.vertices[m.indices[2]].position - a).y, 0.0f);
}

TEST_F(TerrainMesh, DiggingAPitChangesOnlyThatBlockAndItsRing) {
  TerrainRenderer& r = MakeTerrain(33);
  Terrain& t = *r.GetTerrain();
  const std::vector<MeshVertex> before = r.GetMesh()->vertices;
  const Vec4 grass = before[0].colour;
  t.Data().SetHeights(10, 12, 4, 3, std::vector<float>(12, 0.2f));
  const std::vector<MeshVertex>& after = r.GetMesh()->vertices;
  bool inside = false;
  const int changed = CountChanged(before, after, 33, {9, 11, 6, 5}, inside);
  EXPECT_TRUE(inside);
  EXPECT_GT(changed, 12);                   // the pit floor and the walls round it
  EXPECT_EQ(r.LastUpdatedVertexCount(), 6 * 5);
  EXPECT_FLOAT_EQ(after[12 * 33 + 11].position.y, 2.0f);
  // The pit's walls show bare earth instead of grass.
  EXPECT_NE(after[11 * 33 + 11].colour, grass);
  // The mesh lists the changed rows for upload: only the ring's rows and columns.
  size_t listed = 0;
  for (const VertexRange& range : const_cast<Mesh&>(*r.GetMesh()).TakeChangedRanges()) {
    listed += range.count;
    EXPECT_GE(static_cast<int>(range.first) % 33, 9);
    EXPECT_LE(static_cast<int>(range.first + range.count - 1) % 33, 14);
  }
  EXPECT_EQ(listed, 30u);
}

TEST_F(TerrainMesh, BlocksCoverEveryQuadOnceAndBoundTheirGroundThroughADig) {
  // 40 quads a side: blocks of 16, 16 and a last one of 8.
  TerrainRenderer& r = MakeTerrain(41);
  const Mesh& m = *r.GetMesh();
  const auto& blocks = r.Blocks();
  ASSERT_EQ(blocks.size(), 9u);
  std::vector<int> drawn(m.vertices.size(), 0);
  uint32_t next = 0;
  auto holds = [](const TerrainRenderer::Block& b, const Vec3& p) {
    return glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max));
  };
  for (const TerrainRenderer::Block& b : blocks) {
    EXPECT_EQ(b.levels[0].first, next);  // one run after another, nothing left between
    next = b.levels[0].first + b.levels[0].count;
    for (uint32_t i = b.levels[0].first; i < next; ++i) EXPECT_TRUE(holds(b, m.vertices[m.indices[i]].position));
    for (uint32_t i = b.levels[0].first; i < next; i += 6) ++drawn[m.indices[i]];  // each quad by its first corner
  }
  EXPECT_EQ(next, blocks[0].levels[1].first);  // the coarser levels follow
  for (int z = 0; z < 41; ++z)
    for (int x = 0; x < 41; ++x) EXPECT_EQ(drawn[static_cast<size_t>(z * 41 + x)], x < 40 && z < 40 ? 1 : 0);
  // A pit dug across the corner of four blocks lowers the box of each of them.
  r.GetTerrain()->Data().SetHeights(14, 14, 4, 4, std::vector<float>(16, 0.1f));
  for (const TerrainRenderer::Block& b : blocks)
    for (uint32_t i = b.levels[0].first; i < b.levels[0].first + b.levels[0].count; ++i)
      ASSERT_TRUE(holds(b, m.vertices[m.indices[i]].position)) << "block at index " << b.levels[0].first;
  for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_FLOAT_EQ(blocks[i].min.y, 1.0f);
  EXPECT_FLOAT_EQ(blocks[8].min.y, 5.0f);
}

// Far blocks are drawn from every second or fourth sample, but their rims keep every sample: two
// neighbours at any levels share the same short edges along their border, so no gap opens
// between them, and each level covers its block exactly once, every triangle turned one way.
TEST_F(TerrainMesh, CoarseLevelsCoverTheirBlockAndKeepAFullRim) {
  // 42 quads a side: blocks of 16, 16 and 10; a side of 10 has no level of every fourth sample.
  TerrainRenderer& r = MakeTerrain(43);
  const Mesh& m = *r.GetMesh();
  const int n = 43;
  auto sample = [n](uint32_t i) { return std::pair<int, int>(static_cast<int>(i) % n, static_cast<int>(i) / n); };
  const auto& blocks = r.Blocks();
  ASSERT_EQ(blocks.size(), 9u);
  for (size_t bi = 0; bi < blocks.size(); ++bi) {
    const int x0 = static_cast<int>(bi % 3) * 16, z0 = static_cast<int>(bi / 3) * 16;
    const int w = std::min(16, 42 - x0), d = std::min(16, 42 - z0);
    uint32_t previousCount = 0;
    for (int level = 0; level < TerrainRenderer::kDetailLevels; ++level) {
      SCOPED_TRACE(::testing::Message() << "block " << bi << " level " << level);
      const TerrainRenderer::IndexRange& range = blocks[bi].levels[level];
      if ((w % (1 << level)) != 0 || (d % (1 << level)) != 0) {
        EXPECT_EQ(range.first, blocks[bi].levels[level - 1].first);  // too short a side: the finer level
        EXPECT_EQ(range.count, blocks[bi].levels[level - 1].count);
        continue;
      }
      if (level > 0) EXPECT_LT(range.count, previousCount);
      previousCount = range.count;
      // Twice the area in samples², by the turn of each triangle (clockwise from above, as the
      // full grid's): all one way, the block's area.
      int area = 0;
      std::map<std::pair<uint32_t, uint32_t>, int> edges;
      for (uint32_t i = range.first; i < range.first + range.count; i += 3) {
        const auto [ax, az] = sample(m.indices[i]);
        const auto [bx, bz] = sample(m.indices[i + 1]);
        const auto [cx, cz] = sample(m.indices[i + 2]);
        const int turn = (bz - az) * (cx - ax) - (bx - ax) * (cz - az);
        ASSERT_GT(turn, 0) << "a triangle turned the other way or flat";
        area += turn;
        for (int e = 0; e < 3; ++e) {
          const uint32_t p = m.indices[i + e], q = m.indices[i + (e + 1) % 3];
          ++edges[{std::min(p, q), std::max(p, q)}];
        }
      }
      EXPECT_EQ(area, 2 * w * d);
      // An edge used once lies on the rim: one sample long, on the block's outline.
      int rim = 0;
      for (const auto& [edge, uses] : edges) {
        ASSERT_LE(uses, 2);
        if (uses == 2) continue;
        const auto [px, pz] = sample(edge.first);
        const auto [qx, qz] = sample(edge.second);
        EXPECT_EQ(std::abs(px - qx) + std::abs(pz - qz), 1);
        const bool onX = (px == x0 && qx == x0) || (px == x0 + w && qx == x0 + w);
        const bool onZ = (pz == z0 && qz == z0) || (pz == z0 + d && qz == z0 + d);
        EXPECT_TRUE(onX || onZ);
        ++rim;
      }
      EXPECT_EQ(rim, 2 * (w + d));
    }
  }
}

TEST_F(TerrainMesh, FarBlocksTakeCoarserLevels) {
  TerrainRenderer& r = MakeTerrain(17);
  r.detailDistances[0] = 10.0f;
  r.detailDistances[1] = 30.0f;
  const std::pair<float, int> cases[] = {{0.0f, 0}, {9.9f, 0}, {10.0f, 1}, {29.0f, 1}, {30.0f, 2}, {500.0f, 2}};
  for (const auto& [distance, level] : cases) EXPECT_EQ(r.DetailLevelAt(distance), level) << distance;
}

TEST_F(TerrainMesh, AnEditAtTheCornerClampsItsRing) {
  TerrainRenderer& r = MakeTerrain(33);
  r.GetTerrain()->Data().SetHeights(-2, -2, 4, 4, std::vector<float>(16, 0.0f));  // only 2 × 2 land
  EXPECT_EQ(r.LastUpdatedVertexCount(), 3 * 3);
}

TEST_F(TerrainMesh, TreesStandOnTheGroundAndFollowADig) {
  TerrainRenderer& r = MakeTerrain(33);
  TerrainData& d = r.GetTerrain()->Data();
  d.Trees().push_back({{0.5f, 0, 0.5f}, 1.0f, 2.0f, 0.0f, 0});
  r.treePrototypes.push_back({nullptr, nullptr});
  ASSERT_EQ(r.TreeMatrices(0).size(), 1u);
  EXPECT_FLOAT_EQ(r.TreeMatrices(0)[0][3].y, 5.0f);
  EXPECT_FLOAT_EQ(r.TreeMatrices(0)[0][1].y, 2.0f);  // height scale
  d.SetHeights(15, 15, 3, 3, std::vector<float>(9, 0.1f));
  EXPECT_FLOAT_EQ(r.TreeMatrices(0)[0][3].y, 1.0f);
  EXPECT_TRUE(r.TreeMatrices(5).empty());
}

TEST_F(TerrainMesh, ARendererWithoutTerrainWarnsAndDrawsNothing) {
  auto& r = Make("Lonely").AddComponent<TerrainRenderer>();
  Step();
  EXPECT_EQ(r.GetMesh(), nullptr);
  EXPECT_TRUE(log_.Contains("has no Terrain", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
