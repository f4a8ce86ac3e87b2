// The terrain mesh follows height edits block by block: a dig recomputes the edited samples and
// the ring around them (whose normals read the edit), and nothing else.
#include <gtest/gtest.h>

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
  EXPECT_EQ(m.TriangleCount(), 16u * 16u * 2u);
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
    EXPECT_EQ(b.firstIndex, next);  // one run after another, nothing left between
    next = b.firstIndex + b.indexCount;
    for (uint32_t i = b.firstIndex; i < next; ++i) EXPECT_TRUE(holds(b, m.vertices[m.indices[i]].position));
    for (uint32_t i = b.firstIndex; i < next; i += 6) ++drawn[m.indices[i]];  // each quad by its first corner
  }
  EXPECT_EQ(next, m.indices.size());
  for (int z = 0; z < 41; ++z)
    for (int x = 0; x < 41; ++x) EXPECT_EQ(drawn[static_cast<size_t>(z * 41 + x)], x < 40 && z < 40 ? 1 : 0);
  // A pit dug across the corner of four blocks lowers the box of each of them.
  r.GetTerrain()->Data().SetHeights(14, 14, 4, 4, std::vector<float>(16, 0.1f));
  for (const TerrainRenderer::Block& b : blocks)
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i)
      ASSERT_TRUE(holds(b, m.vertices[m.indices[i]].position)) << "block at index " << b.firstIndex;
  for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_FLOAT_EQ(blocks[i].min.y, 1.0f);
  EXPECT_FLOAT_EQ(blocks[8].min.y, 5.0f);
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
