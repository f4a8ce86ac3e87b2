// The wardrobe in the farmhouse and the shelter at the truck stop in the real level: a player
// inside the shut wardrobe or under the shelter's roof is out of the monster's sight, which
// sees them there once the doors are open or the shelter is gone; the doors swing both at a
// use through the crosshair, from outside and from inside; the shelter stands clear of the
// truck's road; and the navigation mesh still leads round both, never into the wardrobe.
#include <gtest/gtest.h>

#include "content/level/LevelMap.h"
#include "content/meshes/TruckModel.h"
#include "content/meshes/WardrobeModel.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/delivery/TruckDoorController.h"
#include "game/interaction/InteractionController.h"
#include "game/player/JoystickRight.h"
#include "tests/content/MonsterFixture.h"

namespace content::testing {
namespace {
using engine::Vec2;
using engine::Vec3;
using WS = meshes::WardrobeShape;

class HidingPlacesTest : public MonsterLevelFixture {
 protected:
  void SetUp() override {
    MonsterLevelFixture::SetUp();
    if (HasFatalFailure()) return;
    wardrobe = W().Find("Wardrobe");
    ASSERT_NE(wardrobe, nullptr);
    doors = wardrobe->GetComponent<game::TruckDoorController>();
    ASSERT_NE(doors, nullptr);
  }
  // A point in the wardrobe's own space (x across its face, z out of its doors) in the world.
  Vec3 InWardrobe(const Vec3& local) const { return wardrobe->GetTransform().TransformPoint(local); }
  // The sleeping monster at `at`, looking at `target` (its eyes aim from its belly).
  void StandMonster(const Vec3& at, const Vec3& target) {
    ASSERT_TRUE(monster->isPassive);
    monster->agent->Warp(at);
    Vec3 look = target - monster->GetTransform().Position();
    look.y = 0;
    monster->GetTransform().SetRotation(engine::math::LookRotation(glm::normalize(look), engine::math::kUp));
  }
  bool SeesPlayerAfterAPass() {
    StepSeconds(0.35f);  // a whole pass of the sensor
    return monster->sensor->CanSeeTarget(*player->Object().GetComponent<engine::CharacterMover>());
  }
  // The player at `at`, turned to `yaw` (0 north, 90 east) and looking `pitch` down.
  void PlacePlayer(const Vec3& at, float yaw, float pitch = 0) {
    PutPlayer(at);
    player->joystickRight->rotX = yaw;
    player->joystickRight->rotY = pitch;
  }
  // How far a door has turned about its hinge, in degrees (+ for the left door's way out).
  float DoorTurn(int i) const {
    const Vec3 along = wardrobe->GetTransform().Find(meshes::kWardrobeDoors[i])->LocalRotation() * Vec3(1, 0, 0);
    return std::atan2(-along.z, along.x) * engine::math::kRadToDeg;
  }
  // Presses the interact button on what the crosshair offers, which must be a wardrobe door.
  void UseTheDoorInView() {
    Step(3);
    auto* crosshair = game::InteractionController::Instance();
    const engine::SceneObject* target = crosshair->Target();
    ASSERT_NE(target, nullptr) << "the crosshair offers nothing";
    const engine::Transform* parent = target->GetTransform().Parent();
    ASSERT_TRUE(parent && &parent->Object() == wardrobe) << "the crosshair offers " << target->Name();
    crosshair->OnInteractPressed();
    StepSeconds(0.8f);  // the doors' swing
  }
  Vec3 Inside() const { return InWardrobe({0, WS::kFloor + 0.05f, 0}); }

  engine::SceneObject* wardrobe = nullptr;
  game::TruckDoorController* doors = nullptr;
};

TEST_F(HidingPlacesTest, TheShutWardrobeHidesAPlayerStandingInItAndOpenDoorsShowThem) {
  StandMonster(InWardrobe({0, 0, 3.0f}), Inside());
  PlacePlayer(Inside(), 180);
  struct Case {
    bool open;
    bool seen;
  };
  for (Case c : {Case{false, false}, Case{true, true}, Case{false, false}}) {
    if (doors->IsOpen() != c.open) doors->Interact();
    StepSeconds(0.8f);
    EXPECT_EQ(SeesPlayerAfterAPass(), c.seen) << (c.open ? "open" : "shut");
    // And the player still stands inside, not pushed out by the doors.
    const Vec3 local = wardrobe->GetTransform().InverseTransformPoint(Position());
    EXPECT_LT(std::abs(local.x), 0.3f);
    EXPECT_LT(std::abs(local.z), 0.15f);
  }
}

TEST_F(HidingPlacesTest, AUseOfEitherDoorSwingsBothFromOutsideAndFromInside) {
  ASSERT_FALSE(doors->IsOpen());
  EXPECT_NEAR(DoorTurn(0), 0, 1);
  EXPECT_NEAR(DoorTurn(1), 0, 1);
  // From the room, a little to the right of the middle: the right door.
  const float out = LevelMap::Get("Wardrobe").yaw;
  PlacePlayer(InWardrobe({-0.3f, 0.05f, 1.4f}), out + 180, 10);
  UseTheDoorInView();
  EXPECT_TRUE(doors->IsOpen());
  EXPECT_NEAR(DoorTurn(0), WS::kOpenDegrees, 2);
  EXPECT_NEAR(DoorTurn(1), -WS::kOpenDegrees, 2);
  // Stepped in, the player turns to the open right door and pulls them shut.
  PlacePlayer(Inside(), out + 320);
  UseTheDoorInView();
  EXPECT_FALSE(doors->IsOpen());
  EXPECT_NEAR(DoorTurn(0), 0, 1);
  EXPECT_NEAR(DoorTurn(1), 0, 1);
  // Shut in, the doors in front open again.
  PlacePlayer(Inside(), out);
  UseTheDoorInView();
  EXPECT_TRUE(doors->IsOpen());
}

TEST_F(HidingPlacesTest, TheShelterHidesAPlayerUnderItsRoofFromTheRoad) {
  engine::SceneObject* shelter = W().Find("Shelter");
  ASSERT_NE(shelter, nullptr);
  const Vec3 hide = GroundAt("HideInShelter");
  PlacePlayer(hide + Vec3(0, 0.1f, 0), 90);
  // From the road beside the stop: across from the shelter, and up and down the road from it.
  for (float along : {-6.0f, -2.5f, 0.0f, 2.5f}) {  // behind the parked truck at most
    SCOPED_TRACE(along);
    const Vec3 road(LevelMap::At("TruckStop").x, hide.y, hide.z + along);
    StandMonster(road, hide);
    EXPECT_FALSE(SeesPlayerAfterAPass());
    shelter->SetActive(false);
    EXPECT_TRUE(SeesPlayerAfterAPass()) << "nothing but the shelter stands between them";
    shelter->SetActive(true);
  }
}

TEST_F(HidingPlacesTest, TheShelterStandsClearOfTheTrucksRoadThroughTheStop) {
  const Vec2 a = LevelMap::At("TruckRoute1"), stop = LevelMap::At("TruckStop"), b = LevelMap::At("TruckRoute2");
  engine::SceneObject* shelter = W().Find("Shelter");
  ASSERT_NE(shelter, nullptr);
  // The truck's width and a metre to spare each side, all the way from the last corner to the next.
  const float clear = meshes::TruckShape::kWidth * 0.5f + 1.0f;
  for (auto [from, to] : {std::pair{a, stop}, std::pair{stop, b}})
    for (float t = 0; t <= 1.0f; t += 0.05f) {
      const Vec2 at = from + (to - from) * t;
      for (const engine::Collider* c :
           engine::PhysicsWorld::Of(W()).OverlapSphere(Vec3(at.x, LevelMap::kGroundHeight + 1.0f, at.y), clear))
        for (const engine::Transform* o = &c->GetTransform(); o; o = o->Parent())
          EXPECT_NE(&o->Object(), shelter) << c->Object().Name() << " on the road at " << at.x << ", " << at.y;
    }
}

TEST_F(HidingPlacesTest, TheNavigationMeshLeadsRoundBothButNeverIntoTheWardrobe) {
  engine::NavigationWorld& nav = engine::NavigationWorld::Of(W());
  // Nothing of the mesh inside the wardrobe's footprint, though its front is walked on.
  for (Vec3 local : {Vec3(0), Vec3(0.4f, 0, -0.3f), Vec3(-0.4f, 0, 0.3f)}) {
    const auto near = nav.SamplePosition(InWardrobe(local), 0.5f);
    if (!near) continue;
    const Vec3 back = wardrobe->GetTransform().InverseTransformPoint(*near);
    EXPECT_TRUE(std::abs(back.x) > WS::kWidth * 0.5f || back.z > WS::kDepth * 0.5f) << back.x << ", " << back.z;
  }
  EXPECT_TRUE(nav.SamplePosition(InWardrobe({0, 0, 1.2f}), 0.3f)) << "the room before its doors";
  // The ways the monster and the bot take past them still join up.
  struct Way {
    const char* from;
    const char* to;
  };
  for (Way w : {Way{"Spawn", "HideHouseCorner"}, Way{"Spawn", "KitchenTable"}, Way{"Spawn", "HideInShelter"},
                Way{"HideInShelter", "TruckStop"}, Way{"BoxTable", "TruckStop"}, Way{"Waypoint9", "Waypoint1"},
                Way{"Waypoint10", "Waypoint1"}}) {
    SCOPED_TRACE(std::string(w.from) + " to " + w.to);
    const auto from = nav.SamplePosition(GroundAt(w.from), 2.0f), to = nav.SamplePosition(GroundAt(w.to), 2.0f);
    ASSERT_TRUE(from && to);
    const std::vector<Vec3> path = nav.CalculatePath(*from, *to);
    ASSERT_FALSE(path.empty());
    EXPECT_LT(glm::distance(path.back(), *to), 0.3f) << "the way ends short";
  }
}

}  // namespace
}  // namespace content::testing
