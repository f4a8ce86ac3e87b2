// The driven truck among people, with real physics: someone standing on its bed rides along
// (straight, round a bend, up a rise) and is never pressed into the deck or the ground; someone
// its rear swings into is eased aside, and held against a wall they are not crushed through it:
// the truck waits until they are gone; someone ahead stops it short of them with a horn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Layers.h"
#include "game/delivery/CarBodyGuard.h"
#include "game/delivery/PathCarController.h"
#include "tests/game/delivery/TimedClip.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

using engine::Vec3;

// A person who stands where they are, under gravity, as a player does without touching the sticks.
class StandingStill : public engine::Component {
 protected:
  void OnUpdate() override { Object().GetComponent<engine::CharacterMover>()->SimpleMove(Vec3(0)); }
};

// A small truck facing +z with its origin at the back of the cab: the cab ahead, the bed behind.
constexpr float kBedTop = 0.9f, kBedFront = -0.1f, kBedRear = -3.3f, kFront = 2.75f;
const std::vector<CarBodyGuard::Box> kSolids{{{0, 1.1f, 1.375f}, {1.8f, 2.2f, 2.75f}},
                                              {{0, kBedTop * 0.5f, -1.7f}, {2.0f, kBedTop, 3.2f}}};

class CarBodyGuardTest : public engine::testing::WorldTest {
 protected:
  CarBodyGuardTest() {
    engine::Layers::ResetForTests();
    playerLayer_ = engine::Layers::Define("Player");
    engine::SceneObject& ground = Make("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize(Vec3(200, 1, 200));
  }

  // The truck at the first point of `route`, facing +z, on its way: plain colliders moved with
  // it, as in the level.
  PathCarController& Truck(std::initializer_list<Vec3> route) {
    engine::WorldBatch batch(W());
    engine::SceneObject& truck = Make("Truck");
    truck.GetTransform().SetPosition(*route.begin());
    for (const CarBodyGuard::Box& box : kSolids) {
      engine::BoxCollider& solid = Make("Part", &truck.GetTransform()).AddComponent<engine::BoxCollider>();
      solid.SetCentre(box.centre);
      solid.SetSize(box.size);
    }
    PathCarController& car = truck.AddComponent<PathCarController>();
    for (const Vec3& p : route) {
      engine::SceneObject& point = Make("Waypoint");
      point.GetTransform().SetPosition(p);
      car.pathPoints.emplace_back(&point);
    }
    car.stopAtIndex = static_cast<int32_t>(route.size()) - 1;
    car.playerLayer = engine::LayerMask::Of(playerLayer_);
    car.hornAudioSource = &Make("Horn", &truck.GetTransform()).AddComponent<engine::AudioSource>();
    car.hornSoft = testing::ClipOf("soft", 0.25f);
    guard_ = &truck.AddComponent<CarBodyGuard>();
    guard_->solids = kSolids;
    guard_->deck = {{0, kBedTop - 0.05f, -1.7f}, {2.0f, 0.1f, 3.2f}};
    guard_->car = &car;
    car_ = &car;
    return car;
  }
  engine::CharacterMover& Person(const Vec3& feet) {
    engine::WorldBatch batch(W());
    engine::SceneObject& person = Make("Player");
    person.SetLayer(playerLayer_);
    person.GetTransform().SetPosition(feet);
    engine::CharacterMover& mover = person.AddComponent<engine::CharacterMover>();
    mover.SetHeight(1.8f);
    mover.SetRadius(0.35f);
    mover.SetCentre(Vec3(0, 0.9f, 0));
    person.AddComponent<StandingStill>();
    guard_->people.emplace_back(&mover);
    return mover;
  }
  engine::SceneObject& Wall(const Vec3& centre, const Vec3& size) {
    engine::SceneObject& wall = Make("Wall");
    wall.GetTransform().SetPosition(centre);
    wall.AddComponent<engine::BoxCollider>().SetSize(size);
    return wall;
  }
  Vec3 OnTruck(const engine::CharacterMover& person) const {
    return car_->GetTransform().InverseTransformPoint(person.GetTransform().Position());
  }
  // How far the person's capsule reaches into the truck's body along the floor (0: clear).
  float Inside(const engine::CharacterMover& person) const {
    const Vec3 at = OnTruck(person);
    float deepest = 0;
    for (const CarBodyGuard::Box& box : kSolids) {
      const Vec3 half = box.size * 0.5f;
      if (at.y >= box.centre.y + half.y - 0.05f) continue;  // standing on it
      const float dx = half.x + person.Radius() - std::abs(at.x - box.centre.x);
      const float dz = half.z + person.Radius() - std::abs(at.z - box.centre.z);
      deepest = std::max(deepest, std::min(dx, dz));
    }
    return deepest;
  }

  int playerLayer_ = 0;
  PathCarController* car_ = nullptr;
  CarBodyGuard* guard_ = nullptr;
};

TEST_F(CarBodyGuardTest, SomeoneOnTheBedRidesAlongAndIsNeverPressedIntoTheDeckOrTheGround) {
  struct Case {
    const char* what;
    std::initializer_list<Vec3> route;
  } cases[] = {
      {"straight ahead", {{0, 0, 0}, {0, 0, 40}}},
      {"round a bend", {{0, 0, 0}, {0, 0, 10}, {12, 0, 20}, {20, 0, 32}}},
      {"up a rise", {{0, 0, 0}, {0, 0, 8}, {0, 1.2f, 20}, {0, 2.0f, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PathCarController& car = Truck(c.route);
    const Vec3 standing(0.4f, kBedTop + 0.05f, -2.0f);
    engine::CharacterMover& rider = Person(car.GetTransform().TransformPoint(standing));
    Step(2);
    float lowest = 1e9f, furthest = 0;
    for (int frame = 0; frame < 7 * 60; ++frame) {
      Step();
      const Vec3 on = OnTruck(rider);
      lowest = std::min(lowest, on.y);
      furthest = std::max(furthest, glm::length(Vec3(on.x - standing.x, 0, on.z - standing.z)));
      ASSERT_GE(rider.GetTransform().Position().y, -0.01f) << "above the ground, frame " << frame;
    }
    EXPECT_GT(glm::length(car.GetTransform().Position() - *c.route.begin()), 15.0f) << "it drove";
    EXPECT_GT(guard_->RideFrames(), 300);
    EXPECT_GT(lowest, kBedTop - 0.06f) << "never sunk into the deck";
    EXPECT_LT(furthest, 0.3f) << "where they stood on the bed";
    EXPECT_EQ(guard_->HeldFrames(), 0);
    W().Destroy(car.Object());
    W().Destroy(rider.Object());
    Step();
  }
}

TEST_F(CarBodyGuardTest, SomeoneTheRearSwingsIntoIsEasedAsideAndAgainstAWallHoldsTheTruck) {
  struct Case {
    const char* what;
    bool wall;
  } cases[] = {{"on open ground", false}, {"with a wall at their back", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A sharp turn to the left swings the bed out to the right, where they stand.
    PathCarController& car = Truck({{0, 0, 0}, {-12, 0, 3}, {-30, 0, 3}});
    const Vec3 feet(1.4f, 0.02f, -2.6f);
    engine::CharacterMover& person = Person(feet);
    engine::SceneObject* wall = c.wall ? &Wall({1.4f + 0.35f + 0.05f + 0.25f, 1, -2.6f}, {0.5f, 2, 6}) : nullptr;
    float deepest = 0, furthestRight = -1e9f, lowest = 1e9f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
      Step();
      deepest = std::max(deepest, Inside(person));
      furthestRight = std::max(furthestRight, person.GetTransform().Position().x);
      lowest = std::min(lowest, person.GetTransform().Position().y);
    }
    EXPECT_LT(deepest, 0.06f) << "never left inside the truck's body";
    EXPECT_GT(lowest, -0.01f) << "never pushed into the ground";
    EXPECT_GT(guard_->EaseFrames() + guard_->HeldFrames(), 0) << "it did swing into them";
    if (c.wall) {
      EXPECT_LT(furthestRight, 1.4f + 0.06f) << "not pushed into the wall";
      EXPECT_GT(guard_->HeldFrames(), 60) << "the truck waits for them";
      EXPECT_GT(car.GetTransform().Position().x, -3.0f) << "held near where it touched them";
      W().Destroy(person.Object());
      StepSeconds(6);
      EXPECT_LT(car.GetTransform().Position().x, -11.0f) << "on its way once they are gone";
      W().Destroy(*wall);
    } else {
      EXPECT_GT(guard_->EaseFrames(), 0);
      EXPECT_EQ(guard_->HeldFrames(), 0);
      EXPECT_LT(car.GetTransform().Position().x, -8.0f) << "on its way";
      W().Destroy(person.Object());
    }
    W().Destroy(car.Object());
    Step();
  }
}

TEST_F(CarBodyGuardTest, SomeoneAheadStopsItShortOfThemWithAHornAndItDrivesOnWhenTheyStepAside) {
  PathCarController& car = Truck({{0, 0, 0}, {0, 0, 60}});
  engine::CharacterMover& person = Person({0, 0.02f, 14});
  const Vec3 startedAt = car.GetTransform().Position();
  float closest = 1e9f;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Step();
    const float gap = person.GetTransform().Position().z - person.Radius() - (car.GetTransform().Position().z + kFront);
    closest = std::min(closest, gap);
  }
  EXPECT_GT(car.GetTransform().Position().z, startedAt.z + 5) << "it drove up to them";
  EXPECT_GT(closest, 0.5f) << "its bumper stopped short of them";
  EXPECT_GT(car.lastHornTime, 0) << "and it honked";
  EXPECT_EQ(guard_->EaseFrames(), 0) << "nobody was shoved";
  EXPECT_NEAR(person.GetTransform().Position().z, 14, 0.01f);

  person.SetEnabled(false);
  person.GetTransform().SetPosition({5, 0.02f, 14});
  person.SetEnabled(true);
  StepSeconds(5);
  EXPECT_GT(car.GetTransform().Position().z, 18) << "past where they stood";
}

}  // namespace
}  // namespace game
