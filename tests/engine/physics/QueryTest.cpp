// Ray casts and sphere overlaps: layer sets, trigger volumes, lengths, ordering, bad input.
#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Checks what ray casts and sphere overlaps report from small scenes whose distances can be worked
// out by hand. Each test builds its colliders and runs one step before asking, since new
// placements reach the simulation with a step. Queries then filter by layer set and by trigger
// choice, where UseGlobal defers to the world's queriesHitTriggers flag. Later changes to a layer
// or to that flag are queried with no step in between, because they must count at once.
class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RaysHonourLayerSetsAndTriggerVolumes) {
  const int monster = Layers::Define("Monster");
  // The wall's near face is at z = 4 and the volume's at z = 1.5, so the volume is hit first
  // wherever it isn't filtered out. Getting the wall therefore proves that the volume was skipped.
  SceneObject& wall = StaticBox("Wall", {0, 0, 5}, Vec3(2));
  wall.SetLayer(monster);
  SceneObject& volume = Volume("Volume", {0, 0, 2}, Vec3(1));
  // Off at first, so that UseGlobal and Collide give different answers in the table below.
  Physics().queriesHitTriggers = false;
  Steps(1);

  struct Case {
    const char* what;
    LayerMask layers;
    QueryTriggers triggers;
    const SceneObject* expected;
  };
  const Case cases[] = {
      {"wall on its layer", LayerMask::Of(monster), QueryTriggers::Ignore, &wall},
      {"wall masked out", LayerMask::All().Without(monster), QueryTriggers::Ignore, nullptr},
      {"volume asked for", LayerMask::All(), QueryTriggers::Collide, &volume},
      {"volume by the global default (off)", LayerMask::All(), QueryTriggers::UseGlobal, &wall},
      {"volume's layer masked out", LayerMask::Of(monster), QueryTriggers::Collide, &wall},
      {"nothing on the layer set", LayerMask::None(), QueryTriggers::Collide, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, c.layers, c.triggers);
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (hit) {
      EXPECT_EQ(hit->object, c.expected);
    }
  }
  // The flag is read when the query is made: the same scene, with no further step, now yields the
  // volume.
  Physics().queriesHitTriggers = true;
  auto global = Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(global);
  EXPECT_EQ(global->object, &volume);
}

TEST_F(QueryTest, DefaultLayersLeaveOutIgnoreRaycast) {
  const int ignored = Layers::Define(PhysicsWorld::kIgnoreRaycastLayer);
  StaticBox("Glass", {0, 0, 2}, Vec3(1)).SetLayer(ignored);
  SceneObject& wall = StaticBox("Wall", {0, 0, 5}, Vec3(1));
  Steps(1);
  auto hit = Physics().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
  // The layer is left out only by default; a mask that names it still finds the glass.
  EXPECT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::Of(ignored)));
}

TEST_F(QueryTest, HitReportsPointNormalDistanceAndRespectsTheLength) {
  SceneObject& wall = StaticBox("Wall", {0, 1, 10}, Vec3(4, 4, 1));
  Steps(1);
  // A direction three units long must scale neither the reach nor the result: the near face is at
  // 10 - 0.5 = 9.5, and a distance counted in direction lengths would come out near 3.17.
  auto hit = Physics().Raycast({0, 1, 0}, {0, 0, 3}, 20.0f);  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
  EXPECT_EQ(hit->collider, wall.GetComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->point, Vec3(0, 1, 9.5f)), 0.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  // The two lengths bracket the face at 9.5: one ends 0.1 short of it, the other 0.1 past it.
  EXPECT_FALSE(Physics().Raycast({0, 1, 0}, {0, 0, 1}, 9.4f));
  EXPECT_TRUE(Physics().Raycast({0, 1, 0}, {0, 0, 1}, 9.6f));
}

TEST_F(QueryTest, AllHitsComeNearestFirstOncePerCollider) {
  // Made far to near, so that Bullet's own order is not already the answer.
  for (int i = 5; i >= 1; --i) StaticBox("Box" + std::to_string(i), {0, 0, 3.0f * static_cast<float>(i)}, Vec3(1));
  Steps(1);
  // The near faces are at 2.5, 5.5, 8.5, 11.5 and 14.5, so a length of 13 takes in four.
  auto hits = Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 13.0f);
  ASSERT_EQ(hits.size(), 4u);  // the fifth box is beyond the length
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].object->Name(), "Box" + std::to_string(i + 1));
    EXPECT_NEAR(hits[i].distance, 3.0f * static_cast<float>(i + 1) - 0.5f, 1e-3f);
  }
}

TEST_F(QueryTest, ARayStartingInsideAColliderPassesOutOfIt) {
  SceneObject& player = Make("Player");
  player.AddComponent<CharacterMover>();
  SceneObject& wall = StaticBox("Wall", {0, 1.6f, 3}, Vec3(2));
  Steps(1);
  auto hit = Physics().Raycast({0, 1.6f, 0}, {0, 0, 1}, 5.0f);  // the camera sits inside the capsule
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
  // The same capsule does stop a ray that comes from outside, so the first ray missed it because
  // of where it started, not because movers are left out of queries.
  auto fromOutside = Physics().Raycast({0, 1, -3}, {0, 0, 1}, 5.0f);
  ASSERT_TRUE(fromOutside);
  EXPECT_EQ(fromOutside->object, &player);
}

TEST_F(QueryTest, BadRaysFindNothingAndWarn) {
  StaticBox("Wall", {0, 0, 5}, Vec3(2));
  Steps(1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    Vec3 origin, direction;
    float length;
  };
  const Case cases[] = {
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 10.0f},
      {"NaN direction", {0, 0, 0}, {nan, 0, 1}, 10.0f},
      {"infinite origin", {inf, 0, 0}, {0, 0, 1}, 10.0f},
      {"zero length", {0, 0, 0}, {0, 0, 1}, 0.0f},
      {"negative length", {0, 0, 0}, {0, 0, 1}, -3.0f},
      {"NaN length", {0, 0, 0}, {0, 0, 1}, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both forms of the query must turn bad input into an empty result. The warnings are counted
    // once after the loop, so the test doesn't demand one for each case.
    EXPECT_FALSE(Physics().Raycast(c.origin, c.direction, c.length));
    EXPECT_TRUE(Physics().RaycastAll(c.origin, c.direction, c.length).empty());
  }
  EXPECT_GT(log_.Count(LogLevel::Warning), 0);
  // An infinite length is a long ray, not a bad one.
  EXPECT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, inf));
}

TEST_F(QueryTest, SphereOverlapFindsExactlyTheCollidersInsideOnTheGivenLayers) {
  const int player = Layers::Define("Player");
  StaticBox("Near", {2, 0, 0}, Vec3(1));   // reaches 1.5 from the centre
  StaticBox("Far", {3.6f, 0, 0}, Vec3(1));  // starts at 3.1: outside
  SceneObject& ball = Ball("Ball", {0, 0, 2.9f}, 0.2f);               // reaches 2.7
  // Keeps the step from pulling the ball away from the place its distance was worked out for.
  ball.GetComponent<RigidBody>()->SetUseGravity(false);
  SceneObject& hero = Make("Hero");
  hero.GetTransform().SetPosition({0, -1, -2});
  hero.AddComponent<CharacterMover>();
  hero.SetLayer(player);
  Volume("Volume", {-2, 0, 0}, Vec3(1));
  Steps(1);

  // Sorted by name, since the order in which an overlap lists its finds is not under test.
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> n;
    for (Collider* c : found) n.push_back(c->Object().Name());
    std::sort(n.begin(), n.end());
    return n;
  };
  using Names = std::vector<std::string>;
  // With no trigger choice given, the volume counts as well; the next call drops it with Ignore.
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 3.0f)), (Names{"Ball", "Hero", "Near", "Volume"}));
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 3.0f, LayerMask::All(), QueryTriggers::Ignore)),
            (Names{"Ball", "Hero", "Near"}));
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 3.0f, LayerMask::Of(player))), (Names{"Hero"}));
  // Near and Volume both begin 1.5 from the centre, just out of reach of 1.4.
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 1.4f)), Names{});
  EXPECT_TRUE(Physics().OverlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST_F(QueryTest, AListKeptFromQueryToQueryHoldsOnlyTheLatestFinds) {
  for (int i = 1; i <= 3; ++i) StaticBox("Box" + std::to_string(i), {0, 0, 3.0f * static_cast<float>(i)}, Vec3(1));
  Steps(1);
  std::vector<RaycastHit> hits;
  std::vector<Collider*> found;
  const LayerMask layers = PhysicsWorld::DefaultRaycastLayers();
  const QueryTriggers triggers = QueryTriggers::UseGlobal;
  // Far to near, so that the order is not already the answer.
  for (const Vec3& origin : {Vec3(0, 0, 20), Vec3(0, 0, -1)}) {
    const Vec3 direction = origin.z > 0 ? Vec3(0, 0, -1) : Vec3(0, 0, 1);
    // The list is passed in again without being cleared. If the query appended, the second round
    // would hold six hits instead of three. The fresh list beside it shows that both forms agree
    // on content and order.
    Physics().RaycastAll(origin, direction, 30.0f, layers, triggers, hits);
    const std::vector<RaycastHit> fresh = Physics().RaycastAll(origin, direction, 30.0f, layers, triggers);
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i) {
      EXPECT_EQ(hits[i].collider, fresh[i].collider);
      EXPECT_FLOAT_EQ(hits[i].distance, fresh[i].distance);
    }
  }
  EXPECT_EQ(hits.front().object->Name(), "Box1");
  struct Case {
    const char* what;
    Vec3 origin, direction;
    size_t hits;
  };
  // Starting at z = 7.6, the ray is already past Box2, which ends at 6.5, and meets only Box3 at
  // 8.5. The list thus shrinks from three hits to one and then to none, with nothing left over
  // from the query before.
  for (const Case& c : {Case{"one box ahead", {0, 0, 7.6f}, {0, 0, 1}, 1}, Case{"nothing ahead", {5, 0, 0}, {1, 0, 0}, 0},
                        Case{"a zero direction", {0, 0, -1}, {0, 0, 0}, 0}}) {
    Physics().RaycastAll(c.origin, c.direction, 30.0f, layers, triggers, hits);
    EXPECT_EQ(hits.size(), c.hits) << c.what;
  }
  // Reaches from z = 2.5 to 6.5, which takes in Box1 and Box2 but not Box3, whose near face is at
  // 8.5.
  Physics().OverlapSphere({0, 0, 4.5f}, 2.0f, LayerMask::All(), triggers, found);
  EXPECT_EQ(found.size(), 2u);
  // This sphere lies wholly inside Box3 and touches none of its faces, yet the box must be found.
  Physics().OverlapSphere({0, 0, 9.0f}, 0.2f, LayerMask::All(), triggers, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front()->Object().Name(), "Box3");
  // A bad radius must also empty the list, which still holds Box3 from the call before.
  Physics().OverlapSphere({0, 0, 9.0f}, -1.0f, LayerMask::All(), triggers, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(QueryTest, StaticShorthandsUseTheCurrentWorld) {
  SceneObject& wall = StaticBox("Wall", {0, 0, 5}, Vec3(2));
  Steps(1);
  // The full name is needed here: inside a test, plain Physics means the fixture's method that
  // returns the world.
  auto hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 5}, 0.5f).size(), 1u);
}

TEST_F(QueryTest, ObjectsMovedToAnotherLayerLeaveTheRaysOfTheirOldOne) {
  const int hidden = Layers::Define("RaycastNull");
  SceneObject& station = StaticBox("Station", {0, 0, 3}, Vec3(1));
  Steps(1);
  const LayerMask targeting = LayerMask::All().Without(hidden);
  EXPECT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, targeting));
  // No step follows, so the ray must go by the layer the object has now, not the one it had when
  // it was stepped.
  station.SetLayer(hidden);
  EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, targeting));
}

TEST_F(QueryTest, LayerSetsSeeEachColliderOnTheLayerItIsOnNowWithoutAStepBetween) {
  const int player = Layers::Define("Player");
  SceneObject& wall = StaticBox("Wall", {0, 0, 3}, Vec3(1));
  SceneObject& crate = DynamicBox("Crate", {0, 0, -3}, Vec3(1));
  crate.GetComponent<RigidBody>()->SetUseGravity(false);
  SceneObject& hero = Make("Hero");
  // The mover's capsule rises from its origin, so setting that 1 m down puts its body across the
  // ray at y = 0.
  hero.GetTransform().SetPosition({3, -1, 0});
  hero.AddComponent<CharacterMover>();
  Steps(1);
  const LayerMask players = LayerMask::Of(player);
  auto seen = [&](const Vec3& direction) {
    return Physics().Raycast({0, 0, 0}, direction, 10.0f, players, QueryTriggers::UseGlobal).has_value();
  };
  auto near = [&](const Vec3& centre) { return !Physics().OverlapSphere(centre, 0.8f, players).empty(); };
  struct Case {
    const char* what;
    SceneObject* object;
    Vec3 direction;
  };
  for (const Case& c : {Case{"a static collider", &wall, {0, 0, 1}}, Case{"a body's collider", &crate, {0, 0, -1}},
                        Case{"the mover", &hero, {1, 0, 0}}}) {
    // All three stand 3 m from the origin along their direction, so the ray and the 0.8 m sphere
    // test the same collider.
    const Vec3 centre = c.direction * 3.0f;
    EXPECT_FALSE(seen(c.direction)) << c.what;
    EXPECT_FALSE(near(centre)) << c.what;
    c.object->SetLayer(player);
    EXPECT_TRUE(seen(c.direction)) << c.what << " moved to the layer";
    EXPECT_TRUE(near(centre)) << c.what << " moved to the layer";
    // Back on layer 0, it must vanish from both queries just as promptly as it appeared.
    c.object->SetLayer(0);
    EXPECT_FALSE(seen(c.direction)) << c.what << " moved off it";
    EXPECT_FALSE(near(centre)) << c.what << " moved off it";
  }
}

TEST_F(QueryTest, DebugViewDrawsCollidersAndRays) {
  Physics().debugDraw = true;
  StaticBox("Wall", {0, 0, 5}, Vec3(2));
  Steps(1);
  EXPECT_GE(Physics().DebugLines().size(), 12u);  // the box's edges
  // Counted after the step, so that the difference is the ray's own line, which is added during
  // the call itself.
  const size_t before = Physics().DebugLines().size();
  Physics().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
  EXPECT_EQ(Physics().DebugLines().size(), before + 1);
}

}  // namespace
}  // namespace engine::testing
