// Agents walking the mesh: arriving, stopping, warping, meeting each other, climbing a hill.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/nav/NavTest.h"

namespace engine::testing {
namespace {

class NavAgentTest : public NavTest {};

TEST_F(NavAgentTest, WalksAroundAWallAndArrivesWithinTheStoppingDistance) {
  MakeGround();
  MakeBox({15, 1, 15}, {1, 2, 12});  // a wall from z = 9 to z = 21 between start and goal
  NavAgent& agent = MakeAgent("Walker", {10, 0, 15}, 3.0f);
  agent.stoppingDistance = 0.5f;
  const Vec3 goal(20, 0, 15);
  ASSERT_TRUE(agent.SetDestination(goal));

  // The minimum starts far too large so that the first sample replaces it. A sample is certain on
  // the way to the goal: the band round x = 15 is 1.8 m wide, and a frame at 3 m/s covers only
  // about 0.05 m.
  float fastest = 0.0f, closestToWallMiddle = 1e9f;
  bool facedTravel = false;
  Vec3 previous = At(agent);
  // Ends on arrival, or after 1200 frames, so a stuck agent fails the checks below instead of
  // hanging the test.
  for (int frame = 0; frame < 60 * 20 && Flat(At(agent), goal) > 0.5f + 0.05f; ++frame) {
    Step();
    const Vec3 now = At(agent);
    // Speed is measured from positions rather than taken from Velocity(), so a sudden jump would
    // show up too.
    fastest = std::max(fastest, Flat(now, previous) / kFrame);
    if (std::abs(now.x - 15.0f) < 0.5f + 0.4f) closestToWallMiddle = std::min(closestToWallMiddle, std::abs(now.z - 15.0f));
    const Vec3 v = agent.Velocity();
    // Facing is compared only above 2 m/s, when the agent is clearly under way, and with the
    // vertical part of the velocity dropped. One matching frame is enough.
    if (glm::length(v) > 2.0f && math::Angle(agent.GetTransform().Forward(), Vec3(v.x, 0, v.z)) < 15.0f) facedTravel = true;
    previous = now;
  }
  Step(30);  // it must stay where it stopped
  EXPECT_LE(Flat(At(agent), goal), 0.5f + 0.05f);
  EXPECT_LE(agent.RemainingDistance(), 0.5f + 0.05f);
  EXPECT_GT(agent.RemainingDistance(), 0.3f) << "halts as soon as it is within the stopping distance";
  EXPECT_LE(fastest, 3.0f * 1.01f);
  // The wall reaches 6 m to either side of z = 15.
  EXPECT_GT(closestToWallMiddle, 6.0f) << "passed the wall's line only beyond its ends";
  EXPECT_TRUE(facedTravel);
  EXPECT_NEAR(glm::length(agent.Velocity()), 0.0f, 1e-3f);
}

TEST_F(NavAgentTest, RemainingDistanceFollowsThePathNotTheStraightLine) {
  MakeGround();
  MakeBox({15, 1, 15}, {1, 2, 12});
  NavAgent& agent = MakeAgent("Walker", {10, 0, 15});
  ASSERT_TRUE(agent.SetDestination({20, 0, 15}));
  // SetDestination only files the request. The path is found during the next Step, so the flag is
  // read on both sides of it.
  EXPECT_TRUE(agent.PathPending());
  Step();
  EXPECT_FALSE(agent.PathPending());
  ASSERT_TRUE(agent.HasPath());
  // Round a wall end 6 m away: at least 2 × sqrt(5² + 6²).
  EXPECT_GT(agent.RemainingDistance(), 2.0f * std::sqrt(25.0f + 36.0f) - 0.2f);
}

TEST_F(NavAgentTest, StopKeepsThePathAndResumingFinishesIt) {
  MakeGround();
  NavAgent& agent = MakeAgent("Walker", {5, 0, 15});
  const Vec3 goal(25, 0, 15);
  ASSERT_TRUE(agent.SetDestination(goal));
  StepSeconds(1.0f);
  agent.SetStopped(true);
  const Vec3 haltedAt = At(agent);
  const float remaining = agent.RemainingDistance();
  StepSeconds(2.0f);
  EXPECT_LT(Flat(At(agent), haltedAt), 0.01f);
  EXPECT_TRUE(agent.HasPath());
  // Stopping keeps the distance still to go, whereas ResetPath brings it to 0.
  EXPECT_NEAR(agent.RemainingDistance(), remaining, 0.05f);
  EXPECT_NEAR(glm::length(agent.Velocity()), 0.0f, 1e-3f);

  agent.SetStopped(false);
  StepSeconds(8.0f);
  EXPECT_LT(Flat(At(agent), goal), 0.1f);
}

TEST_F(NavAgentTest, ClearedPathStopsForGood) {
  MakeGround();
  NavAgent& agent = MakeAgent("Walker", {5, 0, 15});
  ASSERT_TRUE(agent.SetDestination({25, 0, 15}));
  StepSeconds(1.0f);
  agent.ResetPath();
  const Vec3 clearedAt = At(agent);
  // Time has to pass here: an agent that still remembered its destination would set off again.
  StepSeconds(3.0f);
  EXPECT_LT(Flat(At(agent), clearedAt), 0.01f);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndClearsThePath) {
  MakeGround();
  NavAgent& agent = MakeAgent("Walker", {5, 0, 15});
  ASSERT_TRUE(agent.SetDestination({25, 0, 15}));
  StepSeconds(0.5f);
  ASSERT_TRUE(agent.Warp({20, 1, 5}));
  // The target was given 1 m above the ground, so Warp has to bring it down to the mesh; the
  // height is checked separately because Flat is used for the sideways error.
  EXPECT_LT(Flat(At(agent), {20, 0, 5}), 0.01f);
  EXPECT_NEAR(At(agent).y, 0.0f, 0.01f) << "set down on the ground";
  EXPECT_FALSE(agent.HasPath());
  StepSeconds(1.0f);
  EXPECT_LT(Flat(At(agent), {20, 0, 5}), 0.01f);

  EXPECT_FALSE(agent.Warp({200, 0, 200}));
  EXPECT_LT(Flat(At(agent), {20, 0, 5}), 0.01f) << "a warp off the mesh changes nothing";
  EXPECT_TRUE(log_.Contains("cannot warp", LogLevel::Warning));
}

TEST_F(NavAgentTest, MovingTheObjectByHandPutsTheAgentThere) {
  MakeGround();
  NavAgent& agent = MakeAgent("Walker", {5, 0, 5});
  ASSERT_TRUE(agent.SetDestination({25, 0, 5}));
  Step(10);
  // Unlike Warp, writing the transform keeps the destination. The agent must take up the new
  // position and plan from there rather than snap back to its old path.
  agent.GetTransform().SetPosition({5, 0, 25});
  StepSeconds(10.0f);
  EXPECT_LT(Flat(At(agent), {25, 0, 5}), 0.1f) << "walked on to its destination from the new place";
}

// Several pairs whose straight paths meet: the agents never stand inside each other.
struct Crossing {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  Vec3 startA, goalA, startB, goalB;
};

class NavCrossingTest : public NavTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(NavCrossingTest, AgentsDoNotOverlap) {
  const Crossing& c = GetParam();
  MakeGround();
  NavAgent& a = MakeAgent("A", c.startA);
  NavAgent& b = MakeAgent("B", c.startB);
  ASSERT_TRUE(a.SetDestination(c.goalA));
  ASSERT_TRUE(b.SetDestination(c.goalB));
  float closest = 1e9f;
  // Runs the full 15 s without stopping at arrival, so the smallest gap also covers the time after
  // one agent has come to rest.
  for (int frame = 0; frame < 60 * 15; ++frame) {
    Step();
    closest = std::min(closest, Flat(At(a), At(b)));
  }
  // Allows the two circles to overlap by a tenth of their summed radii for a moment.
  EXPECT_GT(closest, 0.9f * (a.radius + b.radius));
  // Keeping apart is not enough: both must still arrive, so neither may simply give way for good.
  EXPECT_LT(Flat(At(a), c.goalA), 0.3f);
  EXPECT_LT(Flat(At(b), c.goalB), 0.3f);
}

// In Across both agents have 10 m to go to the shared point (15, 15). In HeadOn B starts 0.1 m
// beside A's line, so the two are not exact mirror images.
INSTANTIATE_TEST_SUITE_P(Paths, NavCrossingTest,
                         ::testing::Values(Crossing{"Across", {5, 0, 15}, {25, 0, 15}, {15, 0, 5}, {15, 0, 25}},
                                           Crossing{"HeadOn", {5, 0, 15}, {25, 0, 15}, {25, 0, 15.1f}, {5, 0, 15}}),
                         [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

TEST_F(NavAgentTest, DisabledAgentNeitherMovesNorIsPushed) {
  MakeGround();
  NavAgent& walker = MakeAgent("Walker", {5, 0, 15});
  NavAgent& idle = MakeAgent("Idle", {15, 0, 15});
  // Lets both agents take their place on the mesh before one of them is switched off.
  Step();
  idle.SetEnabled(false);
  EXPECT_FALSE(idle.IsOnNavMesh());
  EXPECT_FALSE(idle.SetDestination({15, 0, 25}));
  ASSERT_TRUE(walker.SetDestination({25, 0, 15}));
  StepSeconds(8.0f);
  // The idle agent stands in the middle of the straight route, so the walker has to get past it
  // without shifting it.
  EXPECT_LT(Flat(At(walker), {25, 0, 15}), 0.1f);
  EXPECT_LT(Flat(At(idle), {15, 0, 15}), 0.01f);

  idle.SetEnabled(true);
  // Enabling puts the agent back on the mesh at once, with no Step in between.
  EXPECT_TRUE(idle.IsOnNavMesh());
  EXPECT_TRUE(idle.SetDestination({15, 0, 25}));
}

TEST_F(NavAgentTest, WalksOverAHillFollowingItsHeight) {
  Terrain& ground = MakeGround(40.0f, 81, 10.0f);
  TerrainData& data = ground.Data();
  for (int z = 0; z < data.Resolution(); ++z)
    for (int x = 0; x < data.Resolution(); ++x) {
      // 81 samples over 40 m lie 0.5 m apart, so index 40 is the centre at 20 m.
      const float dx = x * 0.5f - 20.0f, dz = z * 0.5f - 20.0f;
      // Heights are fractions of the terrain's 10 m: the peak is 0.3 * 10 = 3 m. The 36 is a
      // spread of 6 m squared, so at the start, 15 m out, the ground is only about 0.13 m high.
      data.MutableHeights()[z * data.Resolution() + x] = 0.3f * std::exp(-(dx * dx + dz * dz) / (2.0f * 36.0f));
    }
  // The samples were written straight into the array, so the terrain has to be told before
  // anything reads its new shape.
  data.NotifyAllChanged();
  NavAgent& agent = MakeAgent("Climber", {5, 0, 20});
  ASSERT_TRUE(agent.SetDestination({35, 0, 20}));
  float highest = 0.0f, worstGap = 0.0f;
  for (int frame = 0; frame < 60 * 15; ++frame) {
    Step();
    const Vec3 p = At(agent);
    highest = std::max(highest, p.y);
    worstGap = std::max(worstGap, std::abs(p.y - ground.SampleHeight(p)));
  }
  EXPECT_LT(Flat(At(agent), {35, 0, 20}), 0.1f);
  EXPECT_GT(highest, 2.7f) << "went over the 3 m hill, not round it";
  EXPECT_LT(worstGap, 0.02f);
}

TEST_F(NavAgentTest, DestinationOffTheMesh) {
  MakeGround();
  // A closed pen: its inside is an island no path reaches.
  MakeBox({20, 1, 15}, {8, 2, 0.6f});
  MakeBox({20, 1, 21}, {8, 2, 0.6f});
  MakeBox({16, 1, 18}, {0.6f, 2, 6.6f});
  MakeBox({24, 1, 18}, {0.6f, 2, 6.6f});
  NavAgent& agent = MakeAgent("Walker", {5, 0, 18});

  // The inside of the pen has mesh of its own, so the request is accepted although no path leads
  // there. The agent gets a path to the closest point it can reach.
  ASSERT_TRUE(agent.SetDestination({20, 0, 18}));
  StepSeconds(10.0f);
  const Vec3 p = At(agent);
  EXPECT_TRUE(math::IsFinite(p));
  // Outer faces of the pen: wall centres at 16 and 24 in x and at 15 and 21 in z, each moved out
  // by half the 0.6 m thickness.
  const bool inPen = p.x > 15.7f && p.x < 24.3f && p.z > 14.7f && p.z < 21.3f;
  EXPECT_FALSE(inPen);
  EXPECT_LT(Flat(p, {20, 0, 18}), 5.5f) << "stopped by a wall of the pen, the nearest it can get";
  // Measured to the end of the path that was found, not to the requested point, which is still
  // metres away.
  EXPECT_LT(agent.RemainingDistance(), 0.1f);

  const Vec3 before = agent.Destination();
  EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
  EXPECT_EQ(agent.Destination(), before);
  EXPECT_TRUE(log_.Contains("keeps its previous one", LogLevel::Warning));
  EXPECT_FALSE(agent.SetDestination({NAN, 0, 0}));
}

TEST_F(NavAgentTest, EmptySceneGivesAgentsThatAreNotOnTheMesh) {
  NavAgent& agent = MakeAgent("Lost", {0, 0, 0});
  EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
  Step(5);
  EXPECT_TRUE(Nav().Mesh().Empty());
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
  EXPECT_EQ(At(agent), Vec3(0.0f));
  EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, 10.0f).has_value());
  EXPECT_TRUE(Nav().CalculatePath({0, 0, 0}, {1, 0, 1}).empty());
}

TEST_F(NavAgentTest, RebakeCarvesANewObstacleAndAgentsReplan) {
  MakeGround();
  NavAgent& agent = MakeAgent("Walker", {5, 0, 15});
  ASSERT_TRUE(agent.SetDestination({25, 0, 15}));
  // Gives the agent its straight path first, right through the place where the box is about to
  // stand.
  Step();
  MakeBox({15, 1, 15}, {1, 2, 12});
  // No new SetDestination follows, so the bake itself must make the agent look for another way.
  Nav().Rebake();
  float closestToWallMiddle = 1e9f;
  for (int frame = 0; frame < 60 * 15; ++frame) {
    Step();
    if (std::abs(At(agent).x - 15.0f) < 0.9f) closestToWallMiddle = std::min(closestToWallMiddle, std::abs(At(agent).z - 15.0f));
  }
  EXPECT_LT(Flat(At(agent), {25, 0, 15}), 0.1f);
  EXPECT_GT(closestToWallMiddle, 6.0f);
}

}  // namespace
}  // namespace engine::testing
