// The obstacles of the trees: one per tree at its foot, four times as tall, unrotated, under its
// own terrain; inactive terrains and a missing template get none.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Terrain.h"
#include "game/tools/TreeObstacleGenerator.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

using engine::Vec3;

// The fixture registers the template under this key and the generator looks it up by the same one,
// so the two must match.
constexpr const char* kObstacle = "TestTreeObstacle";

// Each test builds sloping terrains whose heights can be worked out by hand, adds a generator,
// steps a frame and reads the obstacles back as children of the terrain. The frame has to come
// before the checks, because the prefab name is set only after the component exists.
class TreeObstacleTest : public engine::testing::WorldTest {
 protected:
  TreeObstacleTest() {
    engine::Templates::Register(kObstacle, [](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& o = w.CreateObject("TreeObstacle");
      o.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.5f, 1, 0.5f));
      return o;
    });
  }
  // A 40 × 10 × 20 m terrain at `corner`, its ground rising along x from 0 to 4 m, with trees at
  // the given normalised x and z.
  engine::Terrain& Terrain(const char* name, const Vec3& corner, const std::vector<engine::Vec2>& trees) {
    // 41 samples along 40 m lie 1 m apart in x. Each adds 0.01 of the 10 m height, so the ground
    // climbs 0.1 m per sample and ends at 0.4 × 10 = 4 m.
    auto data = std::make_shared<engine::TerrainData>(41, Vec3(40, 10, 20));
    for (int z = 0; z < 41; ++z)
      for (int x = 0; x < 41; ++x) data->MutableHeights()[static_cast<size_t>(z * 41 + x)] = 0.01f * static_cast<float>(x);
    // The second coordinate goes to z and the height stays 0, so the expected feet come out right
    // only if the ground's height is added.
    for (const engine::Vec2& t : trees) data->Trees().push_back({{t.x, 0, t.y}});
    engine::SceneObject& o = Make(name);
    o.GetTransform().SetPosition(corner);
    return o.AddComponent<engine::Terrain>(data);
  }
  static std::vector<engine::SceneObject*> Obstacles(const engine::Terrain& terrain) {
    std::vector<engine::SceneObject*> found;
    // An object already marked for destruction may still hang under the terrain and must not
    // count.
    for (engine::Transform* child : terrain.GetTransform().Children())
      if (!child->Object().IsDestroyPending()) found.push_back(&child->Object());
    return found;
  }
  TreeObstacleGenerator& Generator(const std::string& prefab = kObstacle) {
    TreeObstacleGenerator& g = Make("TreeObstacles").AddComponent<TreeObstacleGenerator>();
    g.obstaclePrefab = prefab;
    return g;
  }
};

TEST_F(TreeObstacleTest, EachTreeGetsATallUnrotatedObstacleAtItsFoot) {
  engine::Terrain& terrain = Terrain("Ground", {-20, 1, -10}, {{0.25f, 0.5f}, {0.5f, 0.1f}, {1.0f, 1.0f}});
  Generator();
  Step();
  const std::vector<engine::SceneObject*> obstacles = Obstacles(terrain);
  ASSERT_EQ(obstacles.size(), 3u);
  // The first tree is at x = -20 + 0.25 × 40 = -10 and z = -10 + 0.5 × 20 = 0, on ground 0.25 × 4
  // = 1 m above the corner's own 1 m.
  const Vec3 feet[] = {{-10, 1 + 1, 0}, {0, 1 + 2, -8}, {20, 1 + 4, 10}};
  for (size_t i = 0; i < 3; ++i) {
    const engine::Transform& t = obstacles[i]->GetTransform();
    EXPECT_NEAR(glm::length(t.Position() - feet[i]), 0.0f, 1e-4f) << "tree " << i;
    EXPECT_NEAR(glm::length(t.LossyScale() - Vec3(1, 4, 1)), 0.0f, 1e-5f);
    EXPECT_LT(engine::math::Angle(t.Rotation(), engine::math::Identity()), 0.01f);
  }
}

TEST_F(TreeObstacleTest, EveryActiveTerrainGetsItsOwnTreesObstacles) {
  engine::Terrain& west = Terrain("West", {-50, 0, 0}, {{0.5f, 0.5f}});
  engine::Terrain& east = Terrain("East", {50, 0, 0}, {{0.1f, 0.1f}, {0.9f, 0.9f}});
  engine::Terrain& hidden = Terrain("Hidden", {0, 0, 50}, {{0.5f, 0.5f}});
  hidden.Object().SetActive(false);
  engine::Terrain& bare = Terrain("Bare", {0, 0, -50}, {});
  Generator();
  Step();
  EXPECT_EQ(Obstacles(west).size(), 1u);
  EXPECT_EQ(Obstacles(east).size(), 2u);
  EXPECT_EQ(Obstacles(hidden).size(), 0u);
  EXPECT_EQ(Obstacles(bare).size(), 0u);
  // The first tree stands at 50 + 0.1 × 40 = 54; without the terrain's offset it would read 4.
  EXPECT_GT(Obstacles(east)[0]->GetTransform().Position().x, 50.0f);
}

TEST_F(TreeObstacleTest, WithoutATemplateNothingIsMadeAndTheLogSaysSo) {
  engine::Terrain& terrain = Terrain("Ground", Vec3(0), {{0.5f, 0.5f}});
  Generator("");
  Step();
  EXPECT_TRUE(log_.Contains("Obstacle Prefab atanmadı!", engine::LogLevel::Error));
  EXPECT_TRUE(Obstacles(terrain).empty());

  // An unregistered name leads to a warning that quotes the terrain, not to the error above.
  Generator("NoSuchObstacle");
  Step();
  EXPECT_TRUE(Obstacles(terrain).empty());
  EXPECT_TRUE(log_.Contains("\"Ground\"", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game
