// The editable height-field: rays and bodies see edits at once, heights stay in range, and a
// player runs over hilly ground between trees and boxes without falling in or getting stuck.
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Terrain.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class TerrainTest : public PhysicsTest {
 protected:
  // 100 × 10 × 100 m, 101 samples a side (1 m apart), flat at 5 m.
  Terrain& MakeTerrain(int resolution = 101, float level = 0.5f) {
    SceneObject& o = Make("Terrain");
    auto data = std::make_shared<TerrainData>(resolution, Vec3(100, 10, 100));
    std::fill(data->MutableHeights().begin(), data->MutableHeights().end(), level);
    auto& terrain = o.AddComponent<Terrain>(data);
    o.AddComponent<TerrainCollider>();
    return terrain;
  }
  // Lowers a square block of samples around (column, row) to `level`.
  static void Dig(Terrain& terrain, int column, int row, int half, float level) {
    const int size = 2 * half + 1;
    terrain.Data().SetHeights(column - half, row - half, size, size,
                              std::vector<float>(static_cast<size_t>(size * size), level));
  }
  std::optional<RaycastHit> Down(float x, float z) { return Physics().Raycast({x, 50, z}, {0, -1, 0}, 100.0f); }
};

TEST_F(TerrainTest, GroundSitsWhereTheHeightsSay) {
  Terrain& terrain = MakeTerrain();
  terrain.Data().SetHeightAt(80, 20, 0.9f);  // a spike at x = 80, z = 20
  Steps(1);
  auto flat = Down(30.3f, 60.7f);
  ASSERT_TRUE(flat);
  EXPECT_NEAR(flat->point.y, 5.0f, 1e-3f);
  EXPECT_EQ(flat->object, &terrain.Object());
  EXPECT_GT(flat->normal.y, 0.999f);
  auto spike = Down(80, 20);
  ASSERT_TRUE(spike);
  EXPECT_NEAR(spike->point.y, 9.0f, 1e-3f);
  EXPECT_FALSE(Down(-1, 20));  // beyond the corner
}

TEST_F(TerrainTest, BlockEditLowersTheGroundUnderARayAtOnce) {
  Terrain& terrain = MakeTerrain();
  Steps(1);
  ASSERT_NEAR(Down(50, 50)->point.y, 5.0f, 1e-3f);
  Dig(terrain, 50, 50, 3, 0.3f);
  auto hit = Down(50, 50);  // no step in between
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 3.0f, 1e-3f);
  EXPECT_NEAR(Down(60, 60)->point.y, 5.0f, 1e-3f);
}

TEST_F(TerrainTest, BodyRestingOnTheEditedSpotFallsIntoThePit) {
  Terrain& terrain = MakeTerrain();
  SceneObject& chest = DynamicBox("Chest", {50, 5.5f, 50}, Vec3(1));
  SceneObject& far = DynamicBox("FarCrate", {20, 5.5f, 20}, Vec3(1));
  auto& farEvents = far.AddComponent<EventRecorder>();
  StepSeconds(4.0f, kStep);  // both settle and fall asleep
  ASSERT_NEAR(chest.GetTransform().Position().y, 5.5f, 0.03f);
  ASSERT_TRUE(chest.GetComponent<RigidBody>()->IsSleeping());
  const size_t farHits = farEvents.collisions.size();

  Dig(terrain, 50, 50, 4, 0.2f);  // a pit 3 m deep, 8 m across
  StepSeconds(2.0f, kStep);
  EXPECT_NEAR(chest.GetTransform().Position().y, 2.5f, 0.05f);
  // Far from the edit nothing moved and nothing landed again.
  EXPECT_NEAR(far.GetTransform().Position().y, 5.5f, 0.03f);
  EXPECT_EQ(farEvents.collisions.size(), farHits);
}

TEST_F(TerrainTest, HeightsStayInsideTheShapesRangeAndBlocksAreClamped) {
  Terrain& terrain = MakeTerrain();
  Steps(1);
  terrain.Data().SetHeights(95, 95, 10, 10, std::vector<float>(100, 7.0f));  // out of range, partly off the grid
  EXPECT_NEAR(Down(99.5f, 99.5f)->point.y, 10.0f, 1e-3f);
  terrain.Data().SetHeights(-5, -5, 8, 8, std::vector<float>(64, -3.0f));
  EXPECT_NEAR(Down(1, 1)->point.y, 0.0f, 1e-3f);
  std::vector<float> block;
  EXPECT_EQ(terrain.Data().GetHeights(98, 98, 10, 10, block).width, 3);
}

TEST_F(TerrainTest, NewHeightDataRebuildsTheCollider) {
  Terrain& terrain = MakeTerrain();
  Steps(1);
  auto fresh = std::make_shared<TerrainData>(33, Vec3(50, 20, 50));
  std::fill(fresh->MutableHeights().begin(), fresh->MutableHeights().end(), 0.25f);
  SceneObject& o = terrain.Object();
  W().Destroy(terrain);
  o.AddComponent<Terrain>(fresh);
  Steps(1);
  EXPECT_NEAR(Down(20, 20)->point.y, 5.0f, 1e-3f);  // 0.25 of 20 m
  EXPECT_FALSE(Down(70, 70));                      // the new terrain is only 50 m wide
  // Edits of the new data reach the collider, those of the old one no longer do.
  Dig(o.GetComponent<Terrain>() ? *o.GetComponent<Terrain>() : terrain, 16, 16, 2, 0.0f);
  EXPECT_NEAR(Down(25, 25)->point.y, 0.0f, 1e-3f);
}

// Heights moved in from another list free the storage the shape read, so the shape must be
// rebuilt on the new one; a raised centre lifts the whole ground.
TEST_F(TerrainTest, HeightsMovedInAndARaisedCentreReachTheShapeAtTheNextStep) {
  Terrain& terrain = MakeTerrain();
  Steps(3);
  ASSERT_NEAR(Down(20, 20)->point.y, 5.0f, 1e-3f);
  terrain.Data().MutableHeights() = std::vector<float>(101 * 101, 0.25f);
  terrain.Data().NotifyAllChanged();
  Steps(1);
  EXPECT_NEAR(Down(20, 20)->point.y, 2.5f, 1e-3f);
  terrain.Object().GetComponent<TerrainCollider>()->SetCentre(Vec3(0, 1, 0));
  Steps(1);
  EXPECT_NEAR(Down(20, 20)->point.y, 3.5f, 1e-3f);
  float ground = 0.0f;
  ASSERT_TRUE(terrain.Object().GetComponent<TerrainCollider>()->GroundHeight({20, 0, 20}, ground));
  EXPECT_NEAR(ground, 3.5f, 1e-3f);
}

TEST_F(TerrainTest, MissingTerrainAndDegenerateMeshesAreReported) {
  SceneObject& lonely = Make("LonelyCollider");
  lonely.AddComponent<TerrainCollider>();
  SceneObject& flat = Make("FlatMesh");
  flat.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2, 0, 1, 7});
  Steps(1);
  EXPECT_TRUE(log_.Contains("LonelyCollider", LogLevel::Warning));
  EXPECT_TRUE(log_.Contains("FlatMesh", LogLevel::Warning));
  EXPECT_FALSE(Physics().Raycast({1, 5, 0}, {0, -1, 0}, 10.0f));
}

TEST_F(TerrainTest, MeshColliderIsSolidGround) {
  SceneObject& floor = Make("Floor");
  floor.GetTransform().SetLocalScale(Vec3(2));
  floor.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  SceneObject& ball = Ball("Ball", {8, 2, 8});  // inside only thanks to the scale
  StepSeconds(2.0f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.03f);
}

// The player's everyday case: running at 6 m/s over rolling ground between trees and boxes.
TEST_F(TerrainTest, PlayerRunsOverHillsBetweenTreesAndBoxesWithoutFallingInOrStopping) {
  Terrain& terrain = MakeTerrain(129);
  auto& heights = terrain.Data().MutableHeights();
  for (int z = 0; z < 129; ++z)
    for (int x = 0; x < 129; ++x)
      heights[static_cast<size_t>(z * 129 + x)] =
          0.5f + 0.08f * std::sin(static_cast<float>(x) * 0.15f) * std::cos(static_cast<float>(z) * 0.11f);
  terrain.Data().NotifyAllChanged();
  for (int i = 0; i < 12; ++i) {
    const float x = 20.0f + 6.0f * static_cast<float>(i), z = 50.0f + (i % 2 ? 2.5f : -2.5f);
    SceneObject& tree = Make("Tree");
    tree.GetTransform().SetPosition({x, terrain.SampleHeight({x, 0, z}) + 2.0f, z});
    tree.AddComponent<CapsuleCollider>().SetRadius(0.4f);
    tree.GetComponent<CapsuleCollider>()->SetHeight(6.0f);
    StaticBox("Box", {x + 3.0f, terrain.SampleHeight({x + 3.0f, 0, z}) + 0.5f, 100.0f - z}, Vec3(1));
  }
  SceneObject& p = Make("Player");
  p.GetTransform().SetPosition({10, terrain.SampleHeight({10, 0, 50}) + 0.1f, 50});
  auto& mover = p.AddComponent<CharacterMover>();
  mover.SetCentre(Vec3(0, 1, 0));

  float lowest = 1e9f;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    W().Frame(kFrame);
    // Weave across the row of trees while heading along +x.
    const float t = static_cast<float>(frame) * kFrame;
    mover.SimpleMove(glm::normalize(Vec3(1.0f, 0.0f, 0.8f * std::sin(t * 1.7f))) * 6.0f);
    const Vec3 feet = p.GetTransform().Position();
    lowest = std::min(lowest, feet.y - terrain.SampleHeight(feet));
  }
  EXPECT_GT(lowest, -0.1f);  // never sank into the ground
  EXPECT_GT(p.GetTransform().Position().x, 60.0f);  // not stuck on a tree or a box
  for (CapsuleCollider* tree : W().FindObjectsOfType<CapsuleCollider>()) {
    const Vec3 d = tree->GetTransform().Position() - p.GetTransform().Position();
    EXPECT_GT(std::hypot(d.x, d.z), 0.85f) << "inside a tree";
  }
}

// Trunks stand on the ground with their round feet at ground level; a player pressed against
// one low on a slope must be pushed sideways, never down into the ground.
TEST_F(TerrainTest, RunningIntoTrunksOnASlopeNeverSinksThePlayer) {
  Terrain& terrain = MakeTerrain(201);
  auto& heights = terrain.Data().MutableHeights();
  for (int z = 0; z < 201; ++z)
    for (int x = 0; x < 201; ++x)
      heights[static_cast<size_t>(z * 201 + x)] = 0.3f + 0.002f * static_cast<float>(x) + 0.05f * std::sin(z * 0.2f);
  terrain.Data().NotifyAllChanged();
  for (int i = 0; i < 40; ++i) {
    const float x = 40.0f + static_cast<float>(i % 8) * 2.5f, z = 40.0f + static_cast<float>(i / 8) * 2.5f;
    SceneObject& trunk = Make("TreeTrunk");
    trunk.GetTransform().SetPosition({x, terrain.SampleHeight({x, 0, z}) + 1.5f, z});
    auto& c = trunk.AddComponent<CapsuleCollider>();
    c.SetRadius(0.3f);
    c.SetHeight(3.0f);
  }
  SceneObject& p = Make("Player");
  p.GetTransform().SetPosition({38, terrain.SampleHeight({38, 0, 38}) + 0.05f, 38});
  auto& mover = p.AddComponent<CharacterMover>();
  mover.SetHeight(1.8f);
  mover.SetRadius(0.35f);
  mover.stepOffset = 0.35f;
  mover.SetCentre(Vec3(0, 0.9f, 0));
  float lowest = 1e9f;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    W().Frame(kFrame);
    const float t = static_cast<float>(frame) * kFrame;
    // Round and round through the grove, turning into the trunks from every side.
    mover.SimpleMove(Vec3(std::cos(t * 0.9f), 0.0f, std::sin(t * 1.3f)) * 6.0f);
    const Vec3 feet = p.GetTransform().Position();
    lowest = std::min(lowest, feet.y - terrain.SampleHeight(feet));
  }
  EXPECT_GT(lowest, -0.1f);
  EXPECT_GT(p.GetTransform().Position().y, terrain.SampleHeight(p.GetTransform().Position()) - 0.1f);
}

}  // namespace
}  // namespace engine::testing
