// Questions asked of the baked mesh: nearest points, paths, the debug view, and broken input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTest.h"

namespace engine::testing {
namespace {

class NavQueryTest : public NavTest {
 protected:
  void SetUp() override {
    MakeGround();
    MakeBox({22, 1, 22}, {4, 2, 4});  // top at 2 m, sides from 20 to 24
  }
};

struct NearestCase {
  const char* name;
  Vec3 point;
  float limit;
  bool found;
  Vec3 expected;  // when found; y compared too
  float tolerance;
};

TEST_F(NavQueryTest, NearestPointWithinADistance) {
  // The ground starts at x = 0 but the mesh only near 0.4, kept in from the edge. A point at -2.6
  // is therefore 3 m away: missed with a limit of 2, found with 4. On the box, the ground is 2 m
  // down, beyond the 1.5 m limit, and the top itself does not count.
  const NearestCase cases[] = {
      {"on the mesh", {5, 0, 5}, 1.0f, true, {5, 0, 5}, 0.15f},
      {"1.5 m above it", {5, 1.5f, 5}, 2.0f, true, {5, 0, 5}, 0.15f},
      {"3 m beyond the edge, limit 2 m", {-2.6f, 0, 15}, 2.0f, false, {}, 0},
      {"3 m beyond the edge, limit 4 m", {-2.6f, 0, 15}, 4.0f, true, {0.4f, 0, 15}, 0.25f},
      {"3 m above, limit 2 m", {5, 3, 5}, 2.0f, false, {}, 0},
      {"on top of an obstacle, limit 1.5 m", {22, 2, 22}, 1.5f, false, {}, 0},
  };
  for (const NearestCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Vec3> p = Nav().SamplePosition(c.point, c.limit);
    // Must stop the test on a mismatch, because p is dereferenced below.
    ASSERT_EQ(p.has_value(), c.found);
    if (c.found) {
      EXPECT_LT(glm::distance(*p, c.expected), c.tolerance);
    }
  }
}

TEST_F(NavQueryTest, ObstacleTopIsNeverTheNearestPoint) {
  const std::optional<Vec3> p = Nav().SamplePosition({22, 2, 22}, 5.0f);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->y, 0.0f, 0.15f) << "on the ground beside the box";
  // The larger of the two offsets exceeds 2 just when the point lies outside the 4 m square.
  EXPECT_GT(std::max(std::abs(p->x - 22.0f), std::abs(p->z - 22.0f)), 2.0f + 0.25f) << "kept off the box by the agent radius";
}

TEST_F(NavQueryTest, LowBoxTopIsNotWalkableEither) {
  MakeBox({8, 0.15f, 22}, {3, 0.3f, 3});  // lower than a step
  Nav().Rebake();
  // The ground beside the box is at least 1.5 m from its centre, out of reach of the 1 m limit, so
  // a hit could only come from the box's own area.
  const std::optional<Vec3> p = Nav().SamplePosition({8, 0.3f, 22}, 1.0f);
  EXPECT_FALSE(p.has_value());
}

TEST_F(NavQueryTest, PathGoesRoundTheObstacle) {
  const std::vector<Vec3> path = Nav().CalculatePath({18, 0, 18}, {26, 0, 26});
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the box";
  EXPECT_LT(Flat(path.front(), {18, 0, 18}), 0.05f);
  EXPECT_LT(Flat(path.back(), {26, 0, 26}), 0.05f);
  // Corners may all lie outside the box while the line between two of them cuts through it, so
  // each segment is sampled in steps of a twentieth.
  for (size_t i = 1; i < path.size(); ++i)
    for (float t = 0; t <= 1.0f; t += 0.05f) {
      const Vec3 p = math::Lerp(path[i - 1], path[i], t);
      EXPECT_FALSE(std::abs(p.x - 22) < 2 && std::abs(p.z - 22) < 2) << "segment " << i << " enters the box";
    }
  EXPECT_TRUE(Nav().CalculatePath({200, 0, 0}, {5, 0, 5}).empty());
}

TEST_F(NavQueryTest, DebugLinesShowTheMeshAndAgentPaths) {
  NavAgent& agent = MakeAgent("Walker", {5, 0, 5});
  ASSERT_TRUE(agent.SetDestination({25, 0, 5}));
  // The agent has no path to draw until a step has worked it out.
  Step();
  const std::vector<NavDebugLine> meshOnly = Nav().DebugLines(true, false);
  EXPECT_GT(meshOnly.size(), 4u);
  bool border = false;
  for (const NavDebugLine& l : meshOnly) border |= l.color == navcolors::kMeshBorder;
  EXPECT_TRUE(border);
  const std::vector<NavDebugLine> paths = Nav().DebugLines(false, true);
  ASSERT_FALSE(paths.empty());
  // The lines run in walking order, from the agent to its destination.
  EXPECT_LT(Flat(paths.front().from, At(agent)), 0.01f);
  EXPECT_LT(Flat(paths.back().to, {25, 0, 5}), 0.05f);
  EXPECT_EQ(paths.front().color, navcolors::kAgentPath);
}

TEST(NavBuildTest, BrokenTrianglesAndSettingsAreSkippedWithAWarning) {
  LogCapture log;
  NavBuildInput input;
  NavTriangles& floor = input.meshes.emplace_back();
  floor.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {10, 0, 10}, {NAN, 0, 0}};
  // The first two triangles make the floor. The third names vertex 99 of only five, and the fourth
  // uses the corner that is not a number, which gives the two broken ones in the warning.
  floor.indices = {0, 1, 2, 2, 1, 3, 0, 1, 99, 0, 4, 1};
  // A negative size makes this box invalid; it must be left out with a warning and not spoil the
  // bake.
  input.AddBox(NavBox{{5, 1, 5}, {-1, 1, 1}, {1, 0, 0, 0}});
  NavMeshSettings settings;
  settings.cellSize = -1.0f;
  const std::unique_ptr<NavMesh> mesh = NavMeshBuilder::Build(input, settings);
  // Bad parts do not fail the build: the sound triangles still give a mesh, even with a negative
  // cell size asked for.
  EXPECT_FALSE(mesh->Empty());
  EXPECT_TRUE(mesh->SamplePosition({5, 0, 5}, 0.5f).has_value());
  EXPECT_TRUE(log.Contains("2 broken triangles", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("cellSize", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("obstacle", LogLevel::Warning));
}

TEST(NavBuildTest, UnwalkableGeometryAloneGivesAnEmptyMesh) {
  NavBuildInput input;
  NavTriangles& roof = input.meshes.emplace_back();
  roof.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}};
  roof.indices = {0, 1, 2};
  // Flat and wound the same way as the floor in the test above, so this flag alone keeps it out of
  // the mesh.
  roof.walkable = false;
  EXPECT_TRUE(NavMeshBuilder::Build(input, {})->Empty());
  EXPECT_TRUE(NavMeshBuilder::Build(NavBuildInput{}, {})->Empty());
}

// A scene with nothing to walk on (a menu with a lamp post) keeps an empty mesh and says nothing.
TEST_F(NavTest, ASceneWithNothingToWalkOnDoesNotBake) {
  MakeBox({0, 1, 0}, {1, 2, 1});
  LogCapture log;
  Nav().Rebake();
  EXPECT_TRUE(Nav().Mesh().Empty());
  EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, 5.0f));
  // Has to come before the second bake, since the same capture goes on collecting and would then
  // hold the message.
  EXPECT_FALSE(log.Contains("navigation bake"));
  MakeGround();
  Nav().Rebake();
  EXPECT_TRUE(log.Contains("navigation bake")) << "ground to walk on bakes";
  EXPECT_FALSE(Nav().Mesh().Empty());
}

TEST(NavBuildTest, SteepGroundIsNotWalkable) {
  NavBuildInput input;
  NavTriangles& ramp = input.meshes.emplace_back();
  ramp.vertices = {{0, 0, 0}, {0, 8.4f, 10}, {10, 0, 0}, {10, 8.4f, 10}};  // 40 degrees
  ramp.indices = {0, 1, 2, 2, 1, 3};
  // The ramp is built twice and only the slope limit differs: atan(8.4 / 10) is about 40 degrees,
  // which the default settings accept and a limit of 30 refuses.
  EXPECT_FALSE(NavMeshBuilder::Build(input, {})->Empty());
  NavMeshSettings gentle;
  gentle.maxSlopeDegrees = 30.0f;
  EXPECT_TRUE(NavMeshBuilder::Build(input, gentle)->Empty());
}

}  // namespace
}  // namespace engine::testing
