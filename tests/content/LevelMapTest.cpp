// The level's map makes sense in the level that is built from it: every place is on the
// ground inside the walls, stations stand on level ground, nothing named stands inside a prop
// or a tree, and the monster, the hiding player and the treasure hunter can walk to theirs.
#include <algorithm>
#include <string>

#include "content/level/LevelMap.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Terrain.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class LevelMapTest : public testing::LevelFixture {
 protected:
  const Terrain& Ground() { return *W().Find("Terrain")->GetComponent<Terrain>(); }
  Vec3 OnTheGround(Vec2 at) { return OnGroundOf(Ground(), at); }
  static Vec3 OnGroundOf(const Terrain& t, Vec2 at) {
    const Vec3 corner = t.GetTransform().Position();
    return {at.x, corner.y + t.Data().InterpolatedHeight(at.x - corner.x, at.y - corner.z), at.y};
  }
  // The props builder's and the woods' objects: what a named place must keep out of.
  static bool IsAPropOrATree(const Collider& c) {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
      for (const char* root : {"Farmhouse", "YardClutter", "Market", "TreeTrunks"})
        if (t->Object().Name() == root) return true;
    return false;
  }
};

TEST_F(LevelMapTest, EveryPlaceIsOnTheGroundInsideTheWalls) {
  const float edge = LevelMap::kHalfSize - 2.0f;  // room to stand between a place and the wall
  for (const LevelPlace& p : LevelMap::Places()) {
    SCOPED_TRACE(p.name);
    EXPECT_LT(std::max(std::abs(p.at.x), std::abs(p.at.y)), edge);
    // A ray from high above comes down on the terrain or on something standing on it.
    const auto hit = PhysicsWorld::Of(W()).Raycast(OnTheGround(p.at) + Vec3(0, 30, 0), {0, -1, 0}, 60.0f);
    ASSERT_TRUE(hit);
    EXPECT_GE(hit->point.y, OnTheGround(p.at).y - 0.01f);
  }
}

TEST_F(LevelMapTest, StationsAndPropsStandOnLevelGround) {
  for (const LevelPlace& p : LevelMap::Places()) {
    if (p.kind != PlaceKind::Station && p.kind != PlaceKind::Prop) continue;
    SCOPED_TRACE(p.name);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i <= 16; ++i) {  // the centre and a ring at the place's radius
      const float a = static_cast<float>(i) * math::kPi / 8.0f;
      const Vec2 at = p.at + (i == 16 ? Vec2(0) : Vec2(std::cos(a), std::sin(a)) * p.radius);
      low = std::min(low, OnTheGround(at).y);
      high = std::max(high, OnTheGround(at).y);
    }
    EXPECT_LT(high - low, 0.05f);
  }
}

TEST_F(LevelMapTest, NoNamedPlaceIsInsideAPropOrATreeTrunk) {
  for (const LevelPlace& p : LevelMap::Places()) {
    if (p.kind == PlaceKind::Prop) continue;  // those are where the props stand
    SCOPED_TRACE(p.name);
    // About a body's room, from the knees to the head.
    const float r = std::min(p.radius, 0.4f);
    for (float lift : {0.6f, 1.2f})
      for (const Collider* c : PhysicsWorld::Of(W()).OverlapSphere(OnTheGround(p.at) + Vec3(0, lift, 0), r))
        EXPECT_FALSE(IsAPropOrATree(*c)) << "overlaps " << c->Object().Name();
    // And no tree grows on the ground the place needs.
    for (const Transform* trunk : W().Find("TreeTrunks")->GetTransform().Children())
      EXPECT_GT(glm::length(Vec2(trunk->Position().x, trunk->Position().z) - p.at), p.radius + 0.3f);
  }
}

TEST_F(LevelMapTest, TheMonsterTheHiderAndTheDiggerCanWalkToTheirPlacesFromTheSpawn) {
  NavigationWorld& nav = NavigationWorld::Of(W());
  const auto from = nav.SamplePosition(OnTheGround(LevelMap::At("Spawn")), 2.0f);
  ASSERT_TRUE(from);
  for (PlaceKind kind : {PlaceKind::Waypoint, PlaceKind::Hiding, PlaceKind::Treasure})
    for (const LevelPlace* p : LevelMap::OfKind(kind)) {
      SCOPED_TRACE(p->name);
      const std::vector<Vec3> path = nav.CalculatePath(*from, OnTheGround(p->at));
      ASSERT_FALSE(path.empty());
      // The wardrobe is off the mesh, which keeps the monster out of it: the way there ends
      // before its doors, a step from where the hider stands inside.
      const float shortBy = std::string_view(p->name) == "HideInWardrobe" ? 1.3f : 0.6f;
      EXPECT_LT(glm::length(Vec2(path.back().x, path.back().z) - p->at), shortBy) << "the path ends short of it";
    }
  // A round the monster walks, and a few places to hide and to dig.
  EXPECT_GE(LevelMap::OfKind(PlaceKind::Waypoint).size(), 6u);
  EXPECT_LE(LevelMap::OfKind(PlaceKind::Waypoint).size(), 10u);
  EXPECT_GE(LevelMap::OfKind(PlaceKind::Hiding).size(), 3u);
  EXPECT_LE(LevelMap::OfKind(PlaceKind::Hiding).size(), 8u);
  EXPECT_GE(LevelMap::OfKind(PlaceKind::Treasure).size(), 3u);
}

TEST_F(LevelMapTest, TheMarketLampsStandClearOfTheStallsAndTheFlourForSale) {
  std::vector<const SceneObject*> counters, lamps;
  for (const Transform* t : W().Find("Market")->GetTransform().Children()) {
    if (t->Object().Name() == "StallCounter") counters.push_back(&t->Object());
    if (t->Object().Name() == "LampPost") lamps.push_back(&t->Object());
  }
  ASSERT_EQ(counters.size(), 3u);
  ASSERT_EQ(lamps.size(), 4u);
  for (const SceneObject* lamp : lamps)
    for (const SceneObject* counter : counters) {
      // The lamp's distance to the counter's footprint, in the counter's own axes.
      const Vec3 local = counter->GetTransform().InverseTransformPoint(lamp->GetTransform().Position());
      const Vec3 half = counter->GetComponent<BoxCollider>()->Size() * 0.5f;
      const Vec2 outside = glm::max(glm::abs(Vec2(local.x, local.z)) - Vec2(half.x, half.z), Vec2(0));
      EXPECT_GT(glm::length(outside), 1.0f) << "a lamp post stands at a stall";
    }
}

}  // namespace
}  // namespace content
