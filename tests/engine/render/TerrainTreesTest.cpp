// The trees of a terrain follow a dig of the ground they stand on, and only those are placed
// again: a dig costs the same among a few trees as in a forest.
#include <gtest/gtest.h>

#include "engine/render/TerrainRenderer.h"
#include "engine/scene/Terrain.h"
#include "tests/support/WorldTest.h"

namespace engine {
namespace {

class TerrainTrees : public testing::WorldTest {
 protected:
  // A flat terrain of 1 m samples with a tree on every `every`-th sample in both directions.
  TerrainRenderer& Forest(int resolution, int every) {
    SceneObject& o = Make("Ground");
    const float size = static_cast<float>(resolution - 1);
    auto data = std::make_shared<TerrainData>(resolution, Vec3(size, 10, size));
    for (float& h : data->MutableHeights()) h = 0.5f;
    for (int z = 0; z < resolution; z += every)
      for (int x = 0; x < resolution; x += every)
        data->Trees().push_back({{static_cast<float>(x) / size, 0, static_cast<float>(z) / size}, 1, 1, 0, (x + z) % 2});
    o.AddComponent<Terrain>(data);
    auto& r = o.AddComponent<TerrainRenderer>();
    r.treePrototypes = {{nullptr, nullptr}, {nullptr, nullptr}};
    Step();
    return r;
  }
  static void Dig(TerrainRenderer& r, int x, int z) {
    r.GetTerrain()->Data().SetHeights(x, z, 3, 3, std::vector<float>(9, 0.1f));
  }
  // The heights at which the trees of both prototypes stand.
  static std::vector<float> Feet(TerrainRenderer& r) {
    std::vector<float> feet;
    for (int p = 0; p < 2; ++p)
      for (const Mat4& m : r.TreeMatrices(p)) feet.push_back(m[3].y);
    return feet;
  }
};

TEST_F(TerrainTrees, ADigPlacesAgainOnlyTheTreesOnItsGround) {
  TerrainRenderer& r = Forest(65, 2);
  const std::vector<float> before = Feet(r);
  Dig(r, 30, 30);  // samples 30 to 32
  const std::vector<float> after = Feet(r);
  ASSERT_EQ(before.size(), after.size());
  int lowered = 0;
  for (size_t i = 0; i < after.size(); ++i) lowered += after[i] < before[i] ? 1 : 0;
  EXPECT_EQ(lowered, 4) << "the trees on samples 30 and 32 of both rows stand in the pit";
  EXPECT_GE(r.LastUpdatedTreeCount(), lowered);
  EXPECT_LT(r.LastUpdatedTreeCount(), static_cast<int>(after.size()) / 2);
}

TEST_F(TerrainTrees, TheCostOfADigDoesNotGrowWithTheTerrain) {
  TerrainRenderer& small = Forest(65, 4);
  TerrainRenderer& large = Forest(513, 4);
  Feet(small);
  Feet(large);
  Dig(small, 33, 33);
  Dig(large, 33, 33);
  EXPECT_EQ(small.LastUpdatedVertexCount(), large.LastUpdatedVertexCount());
  EXPECT_EQ(small.LastUpdatedTreeCount(), large.LastUpdatedTreeCount());
  EXPECT_FLOAT_EQ(large.TreeMatrices(0)[0][3].y, 5.0f) << "a tree far away stays put";
}

TEST_F(TerrainTrees, NewTreesArePlacedInFullAndFollowLaterDigs) {
  TerrainRenderer& r = Forest(33, 8);
  Feet(r);
  r.GetTerrain()->Data().Trees().push_back({{17.0f / 32.0f, 0, 17.0f / 32.0f}, 1, 1, 0, 1});
  Dig(r, 16, 16);  // before the renderer has seen the new tree
  Dig(r, 16, 16);
  const std::vector<Mat4>& broad = r.TreeMatrices(1);
  ASSERT_FALSE(broad.empty());
  EXPECT_FLOAT_EQ(broad.back()[3].y, 1.0f);
}

}  // namespace
}  // namespace engine
