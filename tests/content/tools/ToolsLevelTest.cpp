// How the level sets out the tools and the treasure: the six parts lying about for the station,
// the detector the station makes waiting switched off on its bench, the chest buried under the
// ground at a treasure place with its marker hidden, diggable ground that still sounds like
// grass, and the use button firing the revolver in the hand.
#include "content/level/LevelMap.h"
#include "content/level/TreasureBuilder.h"
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/AssemblyTrigger.h"
#include "game/tools/BulletModel.h"
#include "game/tools/RevolverGun.h"
#include "game/tools/TreasureSpawner.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

// Reads the level as the fixture has built it and compares what stands in it with the constants
// the game code uses. Objects are looked up by name or component and checked for their active
// state, tag, position and prices, mostly without a single frame run. The revolver test is the one
// that plays: it picks up, steps, clicks, steps and drops, since the buttons and the ammo panel
// need frames to follow the hand.
class ToolsLevelTest : public testing::LevelFixture {
 protected:
  // Objects switched off, or already marked for destruction, do not count, so a hidden double with
  // the same name cannot make up the number.
  int Count(const std::string& name) {
    int n = 0;
    for (const auto& o : W().Objects())
      if (o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroyPending()) ++n;
    return n;
  }
  float GroundAt(const Vec3& at) {
    // Heights are read relative to the terrain's corner. With a corner at x = -50, a world point
    // at x = 10 is read at 60, and the corner's own y is added to the result.
    const Terrain& t = *W().Find("Terrain")->GetComponent<Terrain>();
    const Vec3 corner = t.GetTransform().Position();
    return corner.y + t.Data().InterpolatedHeight(at.x - corner.x, at.z - corner.z);
  }
};

TEST_F(ToolsLevelTest, EveryPartTheStationNeedsLiesAboutAndItsDetectorWaitsSwitchedOff) {
  for (const auto& part : game::AssemblyTrigger::kParts) {
    // The number must match exactly, so a part too many fails as well as one missing.
    EXPECT_EQ(Count(part.kind), part.needed) << part.kind;
    EXPECT_TRUE(W().Find(part.kind)->CompareTag("Pickable")) << part.kind;
  }
  auto* station = W().FindObjectOfType<game::AssemblyTrigger>();
  ASSERT_NE(station, nullptr);
  ASSERT_TRUE(station->finalObjectToActivate);
  EXPECT_EQ(station->finalObjectToActivate->Name(), game::PickupSystem::kDetectorPrefix);
  EXPECT_FALSE(station->finalObjectToActivate->ActiveSelf());
}

TEST_F(ToolsLevelTest, TheChestLiesBuriedAtATreasurePlaceWithItsMarkerHidden) {
  game::TreasureSpawner* spawner = game::TreasureSpawner::Instance();
  ASSERT_NE(spawner, nullptr);
  const Vec3 at = spawner->treasureObject->GetTransform().Position();
  bool atAPlace = false;
  // Places are flat points, so the distance is taken over x and z alone. The |= keeps a match
  // found earlier while the loop goes on to the other places.
  for (const LevelPlace* p : LevelMap::OfKind(PlaceKind::Treasure)) atAPlace |= glm::length(Vec2(at.x, at.z) - p->at) < 0.01f;
  EXPECT_TRUE(atAPlace) << at.x << ", " << at.z;
  SceneObject* chest = W().Find("TreasureChest");
  ASSERT_NE(chest, nullptr);
  const BoxCollider& box = *chest->GetComponent<BoxCollider>();
  // The collider's centre is relative to the chest and its size is the full height, so half is
  // added. A chest at -1.0 with centre 0.3 and height 0.6 has its top at -0.4. This holds for an
  // upright chest at scale 1.
  const float top = chest->GetTransform().Position().y + box.Centre().y + box.Size().y * 0.5f;
  EXPECT_NEAR(top, GroundAt(at) + 0.0f - kChestBuriedBy, 0.02f) << "its lid just under the ground";
  EXPECT_FALSE(spawner->markerObject->ActiveSelf());
  EXPECT_TRUE(W().Find("Terrain")->CompareTag("Diggable"));
  // Steps are matched by ground tag, so the tag that makes the terrain diggable needs its own
  // entry with at least one clip.
  const auto& steps = player->footstepDataList;
  EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const game::FootstepData& d) {
    return d.groundTag == "Diggable" && !d.footstepClips.empty();
  })) << "diggable ground still has steps";
}

TEST_F(ToolsLevelTest, TheUseButtonShowsWithTheRevolverAndFiresIt) {
  auto* hand = game::PickupSystem::Instance();
  SceneObject* revolver = W().Find("Revolver");
  ASSERT_NE(revolver, nullptr);
  hand->Pickup(*revolver);
  Step(2);
  ASSERT_TRUE(hand->useButton->ActiveSelf());
  EXPECT_TRUE(status->ammoPanel->ActiveSelf());
  // The revolver starts with three of its five rounds, which leaves room for two. The single click
  // below takes it to 2/5.
  EXPECT_EQ(status->ammoText->text, "3/5");
  ASSERT_TRUE(hand->useButton->GetComponent<Button>()->Click());
  Step(2);
  EXPECT_EQ(game::RevolverGun::Instance()->GetCurrentAmmo(), 2);
  EXPECT_EQ(status->ammoText->text, "2/5");
  hand->Drop();
  Step(2);
  EXPECT_FALSE(status->ammoPanel->ActiveSelf());
  EXPECT_FALSE(hand->useButton->ActiveSelf());
}

TEST_F(ToolsLevelTest, AmmunitionIsForSaleAtTheMarketChargedByTheBox) {
  const auto boxes = W().FindObjectsOfType<game::BulletModel>();
  // Without this check an empty market would pass, as the loop would have nothing to test.
  ASSERT_GE(boxes.size(), 1u);
  for (game::BulletModel* box : boxes) {
    const auto* price = box->Object().GetComponent<game::BuyableItem>();
    ASSERT_NE(price, nullptr);
    EXPECT_TRUE(price->notInstant) << "the box charges per bullet, not the targeting";
    EXPECT_FALSE(price->oneTimePurchase);
  }
}

}  // namespace
}  // namespace content
