// The delivery truck on its route: its speed into the stop and its wait there, the door it
// closes, the horns at a player in its way, the wheels and the engine sound, the end of the
// route with the bed emptied, and what it does with a bad route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/delivery/PathCarController.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/delivery/TruckDoorController.h"
#include "game/kitchen/PideBox.h"
#include "tests/game/delivery/TimedClip.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;
namespace math = engine::math;

// Horns of different lengths, so the time a horn is heard tells which one it was.
constexpr float kSoftLength = 0.25f, kMediumLength = 0.5f, kAngryLength = 0.75f;

using testing::ClipOf;

// The constructor wires one truck with a door, a bed and a single wheel, but leaves the route
// empty. A test changes car_ and calls Route() before its first Step(), so that the car starts
// with its settings complete.
class PathCarTest : public testing::KitchenTest {
 protected:
  PathCarTest() {
    playerLayer_ = engine::Layers::Define("Player");
    engine::WorldBatch batch(W());
    engine::SceneObject& truck = Make("Truck");
    car_ = &truck.AddComponent<PathCarController>();
    car_->playerLayer = engine::LayerMask::Of(playerLayer_);
    car_->engineAudioSource = &Make("Engine", &truck.GetTransform()).AddComponent<engine::AudioSource>();
    car_->engineAudioSource->clip = testing::LongClip("engine");
    car_->hornAudioSource = &Make("Horn", &truck.GetTransform()).AddComponent<engine::AudioSource>();
    car_->hornSoft = ClipOf("soft", kSoftLength);
    car_->hornMedium = ClipOf("medium", kMediumLength);
    car_->hornAngry = ClipOf("angry", kAngryLength);
    wheel_ = &Make("FrontLeftWheel", &truck.GetTransform());
    car_->frontLeftWheel = wheel_;

    engine::SceneObject& door = Make("TruckDoor", &truck.GetTransform());
    door_ = &door.AddComponent<TruckDoorController>();
    door_->animator = &testing::AnimatorWith(door, {"Open", "Close"});
    door_->audioSource = &door.AddComponent<engine::AudioSource>();
    // The door gets no opening sound here, so opening it in a test adds nothing to Sounds().
    door_->closeSound = testing::LongClip("slam");
    car_->truckDoorController = door_;

    // The bed stands 50 units above the route and is not a child of the truck, so nothing on the
    // road touches it and it stays put while the truck drives.
    engine::SceneObject& bed = Volume("TruckBed", Vec3(0, 50, 0), Vec3(2, 1, 3));
    bed_ = &bed.AddComponent<PickupBedTrigger>();
    bed_->boxSlots.emplace_back(&Make("BoxProp", &bed.GetTransform()));
    car_->pickupBed = bed_;
  }

  // Waypoints along the given positions.
  void Route(std::initializer_list<Vec3> points) {
    // Points are appended, so the order given is the order driven. The car is expected at the
    // first one and heads for index 1 after its first step.
    for (const Vec3& p : points) {
      engine::SceneObject& point = Make("Waypoint");
      point.GetTransform().SetPosition(p);
      car_->pathPoints.emplace_back(&point);
    }
  }
  Vec3 At() const { return car_->GetTransform().Position(); }
  float Now() const { return static_cast<float>(engine::Time::GameTime()); }

  // A full pide box let go on the bed: the bed then holds one box.
  void LoadBed() {
    // The box floats at x 5, outside the bed's volume around x 0, so physics never reports it.
    // That is why the trigger's callback is called by hand below, which makes the moment of
    // loading exact.
    engine::SceneObject& object = Body(PideBox::kBoxName, Vec3(5, 50, 5), PideBox::kBoxTag, 0.4f);
    object.GetComponent<engine::RigidBody>()->SetUseGravity(false);
    PideBox& box = object.AddComponent<PideBox>();
    box.realPideSlots.emplace_back(&Make("PideModel", &object.GetTransform()));
    Step();
    Carry("Pide");
    // With a pide in the hands, using the box puts the pide in its one slot, which makes it full.
    // An empty or part-filled box would be refused by the bed.
    box.Interact();
    bed_->OnTriggerStay(*object.GetComponent<engine::BoxCollider>());
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(bed_->CurrentBoxCount(), 1);
  }

  // Something on the player's layer (or `layer`), `ahead` units in front of the car and
  // `side` units to its right, standing on the car's ground, `height` tall.
  engine::SceneObject& Blocker(float ahead, float side = 0, float height = 1.8f, int layer = -1) {
    engine::SceneObject& blocker = Make("Player");
    blocker.SetLayer(layer < 0 ? playerLayer_ : layer);
    const engine::Transform& t = car_->GetTransform();
    // The offsets follow the car's own axes, so the blocker is placed correctly for a turned car
    // too.
    blocker.GetTransform().SetPosition(At() + t.Forward() * ahead + t.Right() * side);
    engine::BoxCollider& box = blocker.AddComponent<engine::BoxCollider>();
    box.SetSize(Vec3(0.4f, height, 0.4f));
    // The box is centred at half its height, so it reaches from the ground up: 1.8 tall gives a
    // centre at 0.9.
    box.SetCentre(Vec3(0, height / 2, 0));
    // The collider must be known to physics before the car casts its rays, and a test may ask for
    // them without a Step() in between.
    SyncPhysics();
    return blocker;
  }

  // One horn as heard: the game time at the start of the frame it began in, and its name worked
  // out from its length.
  struct Horn {
    float at;
    std::string which;
  };
  // Steps `seconds` and lists the horns heard, by when they began and how long they lasted.
  std::vector<Horn> HornsOver(float seconds) {
    // The horn source is polled once a frame, and a horn ends at the first frame found silent. Two
    // horns with no silent frame between them would count as one, so this relies on horns being
    // shorter than the gap between them.
    std::vector<Horn> horns;
    float began = -1;
    const auto close = [&] {
      const float length = Now() - began;
      // The limits lie between the clip lengths 0.25, 0.5 and 0.75, at least 0.1 s from any of
      // them, so a frame or two of error cannot change the name. A horn heard for 0.52 s is still
      // "medium".
      horns.push_back({began, length < 0.4f ? "soft" : length < 0.65f ? "medium" : "angry"});
    };
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      const float before = Now();
      Step();
      speeds_.push_back(car_->currentSpeed);
      const bool playing = car_->hornAudioSource->IsPlaying();
      // The time before the step is used, because the horn started somewhere within that step.
      if (playing && began < 0) began = before;
      if (!playing && began >= 0) {
        close();
        began = -1;
      }
    }
    // A horn still sounding at the end is measured up to now and may get the name of a shorter
    // one. Callers need to leave at least 0.75 s after the last horn they expect.
    if (began >= 0) close();
    return horns;
  }

  // It grows with each call and is not cleared, so index 0 is the first frame of the first call.
  std::vector<float> speeds_;  // the car's speed each frame of HornsOver
  int playerLayer_ = -1;
  PathCarController* car_ = nullptr;
  engine::SceneObject* wheel_ = nullptr;
  TruckDoorController* door_ = nullptr;
  PickupBedTrigger* bed_ = nullptr;
};

// Four points leave a stop in the middle: with the default settings the car waits at index 2, at z
// 40, and then has index 3 to drive to.
TEST_F(PathCarTest, AcceleratesToCruiseBrakesIntoTheStopWaitsAndClosesTheDoor) {
  Route({{0, 0, 0}, {0, 0, 20}, {0, 0, 40}, {0, 0, 60}});
  Step();
  EXPECT_EQ(car_->currentIndex, 1);
  // The Step() above already took one frame, so the total is 2.5 s. The tolerance below is a
  // little more than the speed gained in one frame.
  StepSeconds(2.5f - kFrame);
  EXPECT_NEAR(car_->currentSpeed, 5, 2.5f * kFrame) << "0 to 5 in 2.5 s at 2 per second squared";
  StepSeconds(1);
  EXPECT_FLOAT_EQ(car_->currentSpeed, 5) << "no faster than cruise";

  door_->Interact();  // the player opened it while it drove
  float lastSpeed = car_->currentSpeed;
  bool slowedSteadily = true, wasFastNearTheStop = false;
  // The limit of 30 s keeps a car that never stops from hanging the test; the ASSERT after the
  // loop then reports it.
  while (!car_->IsWaiting() && Now() < 30) {
    Step();
    const float d = glm::distance(At(), Vec3(0, 0, 40));
    // The frame of arrival is left out, since the speed is set to zero there and says nothing
    // about the braking.
    if (car_->currentIndex == 2 && d < 3 && !car_->IsWaiting()) {
      slowedSteadily &= car_->currentSpeed <= lastSpeed;
      // From 5 at 2 per second squared, 3 units of braking leave the square of the speed at 25 - 2
      // * 2 * 3 = 13, so about 3.6. The car is thus still above 3 inside this stretch, and the
      // rest of its speed goes at the moment it arrives.
      wasFastNearTheStop |= car_->currentSpeed > 3;
    }
    lastSpeed = car_->currentSpeed;
  }
  ASSERT_TRUE(car_->IsWaiting());
  EXPECT_TRUE(slowedSteadily) << "only slower over the last 3 units";
  EXPECT_TRUE(wasFastNearTheStop) << "braking at 2 per second squared leaves it fast at the start of them";
  EXPECT_LT(glm::distance(At(), Vec3(0, 0, 40)), PathCarController::kArriveDistance);
  EXPECT_EQ(car_->currentSpeed, 0);

  const Vec3 stoppedAt = At();
  const int sounds = Sounds();
  // The checks at 4.9 s and 5.1 s lie on either side of the five-second wait, so the door must
  // close between them.
  StepSeconds(5 - 0.1f);
  EXPECT_EQ(At(), stoppedAt);
  EXPECT_TRUE(door_->IsOpen()) << "closed only as it leaves";
  StepSeconds(0.2f);
  EXPECT_FALSE(door_->IsOpen());
  // The slam lasts a minute and so still counts as a voice. The engine was running before the
  // first count and cancels out.
  EXPECT_EQ(Sounds() - sounds, 1) << "the close sound";
  EXPECT_EQ(car_->currentIndex, 3);
  StepSeconds(1);
  // About 1.1 s from rest at 2 per second squared covers some 1.2 units, enough to pass 40.5 from
  // just short of 40.
  EXPECT_GT(At().z, 40.5f) << "on to waypoint 3";
}

// At 1000 per second squared the speed can change by more than the whole cruise speed in one
// frame. The limit on braking then plays no part, and the speed wanted at a given distance can be
// read directly.
TEST_F(PathCarTest, WithQuickAccelerationTheSpeedFollowsTheDistanceLeftToTheStop) {
  car_->acceleration = 1000;
  Route({{0, 0, 0}, {0, 0, 1}, {0, 0, 20}});
  // Each distance is checked once, at the first frame that starts closer than it, and then
  // removed. They must therefore stand in falling order.
  std::vector<float> distances{2.5f, 1.5f, 0.6f};
  std::vector<float> speeds;
  while (!distances.empty() && Now() < 20) {
    // The distance is taken before the step, because the car picks its speed from where it stands
    // and moves afterwards.
    const float before = glm::distance(At(), Vec3(0, 0, 20));
    Step();
    if (car_->currentIndex == 2 && before < distances.front()) {
      // Within 3 units of the stop the speed is cruise times distance over 3: 2.5 at 1.5 units and
      // 1 at 0.6 units.
      EXPECT_NEAR(car_->currentSpeed, 5 * before / 3, 0.05f) << "at " << before << " units";
      distances.erase(distances.begin());
    }
  }
  EXPECT_TRUE(distances.empty());
  while (!car_->IsWaiting() && Now() < 30) Step();
  // A speed that shrinks with the distance would never quite reach the point itself, so arriving
  // depends on kArriveDistance being above zero.
  EXPECT_TRUE(car_->IsWaiting()) << "it still arrives";
}

TEST_F(PathCarTest, ADoorAlreadyClosedAtTheEndOfTheStopIsLeftAlone) {
  car_->stopDuration = 1;
  Route({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 8}});
  while (!car_->IsWaiting() && Now() < 20) Step();
  ASSERT_TRUE(car_->IsWaiting());
  StepSeconds(1.5f);
  EXPECT_EQ(car_->currentIndex, 3);
  EXPECT_FALSE(door_->IsOpen());
  // Using the door toggles it, so a car that used it without looking would open a closed door
  // here. No trigger at all shows that it checks first.
  EXPECT_EQ(testing::Fired(*door_->animator, "Close"), 0);
}

TEST_F(PathCarTest, APlayerInTheWayIsHonkedAtMoreAngrilyTheLongerTheCarIsHeldUp) {
  // With two points the default stop at index 2 lies beyond the route, and 200 units are far more
  // than the test drives, so nothing but the player slows the car.
  Route({{0, 0, 0}, {0, 0, 200}});
  StepSeconds(3);
  ASSERT_FLOAT_EQ(car_->currentSpeed, 5);
  engine::SceneObject& player = Blocker(3);
  const Vec3 heldAt = At();
  const float start = Now();
  const std::vector<Horn> horns = HornsOver(7);
  // Index 59 is the 60th frame, one second after the block began: 5 - 3 * 1 = 2.
  EXPECT_NEAR(speeds_[59], 2, 0.06f) << "braking at 3 per second squared";
  // The position freezes at once while currentSpeed runs down over about 1.7 s, so the speed alone
  // does not tell whether the car moves.
  EXPECT_EQ(At(), heldAt) << "it does not move while blocked";
  const std::vector<std::string> which{"soft", "soft", "medium", "angry"};
  // A horn comes at once and then every 2 s. The time blocked picks which: 0 and 2 are below 3 s
  // and soft, 4 is medium, and 6 has reached the angry limit.
  const std::vector<float> when{0, 2, 4, 6};
  ASSERT_EQ(horns.size(), which.size());
  EXPECT_EQ(car_->HornCount(), static_cast<int>(which.size()));
  for (size_t i = 0; i < horns.size(); ++i) {
    EXPECT_EQ(horns[i].which, which[i]) << "horn " << i;
    EXPECT_NEAR(horns[i].at - start, when[i], 0.1f) << "horn " << i;
  }
  EXPECT_EQ(car_->currentSpeed, 0);
  EXPECT_NEAR(car_->playerBlockTime, 7, 0.1f);

  W().Destroy(player);
  Step(2);
  // The time starts again from zero once the way is free, so the next hold-up begins with the soft
  // horn.
  EXPECT_EQ(car_->playerBlockTime, 0);
  StepSeconds(1);
  EXPECT_NEAR(car_->currentSpeed, 2, 0.1f) << "accelerating at 2 per second squared again";
  EXPECT_GT(At().z, heldAt.z);
}

// The horn is asked for directly with a block time set by hand, so no player is needed. A missing
// clip is replaced by the next angrier one and never by a milder one, which is why nothing sounds
// after 6 s without the angry clip.
TEST_F(PathCarTest, AMissingHornFallsThroughToTheNextAndNoHornSourceMeansSilence) {
  struct Case {
    const char* what;
    float blockTime;
    bool soft, medium, angry;
    const char* heard;  // "" for none
  } cases[] = {
      {"soft while under 3 s", 2.9f, true, true, true, "soft"},
      {"medium from 3 s", 3, true, true, true, "medium"},
      {"angry from 6 s", 6, true, true, true, "angry"},
      {"no soft: medium", 1, false, true, true, "medium"},
      {"no soft, no medium: angry", 1, false, false, true, "angry"},
      {"no medium: angry", 4, true, false, true, "angry"},
      {"no angry after 6 s: none", 7, true, true, false, ""},
  };
  // The car has no route here and nobody stands before it, so the horns heard below come from
  // PlayHorn() alone.
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    car_->hornAudioSource->Stop();
    // All three clips are set anew for each case, because the case before may have removed some.
    car_->hornSoft = c.soft ? ClipOf("soft", kSoftLength) : nullptr;
    car_->hornMedium = c.medium ? ClipOf("medium", kMediumLength) : nullptr;
    car_->hornAngry = c.angry ? ClipOf("angry", kAngryLength) : nullptr;
    car_->playerBlockTime = c.blockTime;
    const int before = car_->HornCount();
    car_->PlayHorn();
    // One second outlasts the longest horn, so it is measured whole.
    const std::vector<Horn> horns = HornsOver(1);
    EXPECT_EQ(horns.empty() ? "" : horns.front().which, std::string(c.heard));
    // A horn counts when there was a clip to play, not whenever one was asked for.
    EXPECT_EQ(car_->HornCount() - before, *c.heard ? 1 : 0) << "counted as blown";
  }
  car_->hornAudioSource = nullptr;
  const int before = car_->HornCount();
  car_->PlayHorn();  // nothing to play it on
  EXPECT_EQ(car_->HornCount(), before);
}

// Side offsets are the distance ahead times the tangent of the angle: 3.5 * 0.2126 = 0.74 units
// for 12 degrees, 3 * 0.5774 = 1.73 units for 30 degrees.
TEST_F(PathCarTest, TheRaysSeeWhatIsOnThePlayerLayerInTheirFanAndReach) {
  const int other = engine::Layers::Define("Crates");
  struct Case {
    const char* what;
    float ahead, side, height;
    bool otherLayer;
    bool blocks;
  } cases[] = {
      {"the player straight ahead", 3, 0, 1.8f, false, true},
      {"something low, under the upper fan", 2, 0, 0.5f, false, true},
      {"something 12 degrees to the side", 3.5f, 3.5f * 0.2126f, 1.8f, false, true},
      {"something 30 degrees to the side", 3, 3 * 0.5774f, 1.8f, false, false},
      {"something beyond the rays' reach", 4.5f, 0, 1.8f, false, false},
      {"the player on another layer", 3, 0, 1.8f, true, false},
  };
  // The car is turned by 40 degrees so that rays cast along the world's axes instead of the car's
  // would miss.
  car_->GetTransform().SetEulerAngles({0, 40, 0});
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& thing = Blocker(c.ahead, c.side, c.height, c.otherLayer ? other : -1);
    EXPECT_EQ(car_->IsPlayerInFront(), c.blocks);
    W().Destroy(thing);
    // A frame passes after the removal, so that the old blocker is gone before the next case casts
    // its rays.
    Step();
  }
}

TEST_F(PathCarTest, WhileBlockedItStillTurnsToItsTargetAndItsWheelsTurnWithItsSpeed) {
  Route({{0, 0, 0}, {0, 0, 200}});
  StepSeconds(3);
  const engine::Quat before = wheel_->GetTransform().LocalRotation();
  Step();
  // The wheel turns 300 degrees a second for each unit of speed. At 5 that is 25 degrees in a
  // frame of 1/60 s, well below the half turn past which an angle between two rotations would
  // become ambiguous.
  EXPECT_NEAR(math::Angle(before, wheel_->GetTransform().LocalRotation()), 5 * 300 * kFrame, 0.05f);

  car_->GetTransform().SetEulerAngles({0, 90, 0});  // facing +x, the target along +z
  // The wall is 6 long in z, so the rays keep hitting it while the car swings from +x towards +z.
  // A player-sized box would slip out of the fan as the car turned.
  Blocker(2).GetComponent<engine::BoxCollider>()->SetSize(Vec3(0.4f, 1.8f, 6));  // a wall across its way
  // The size changed after Blocker() had synced, so physics has to be told again.
  SyncPhysics();
  Step(3);
  const float speed = car_->currentSpeed;
  const engine::Quat wheelBefore = wheel_->GetTransform().LocalRotation();
  const float yawBefore = car_->GetTransform().EulerAngles().y;
  const Vec3 heldAt = At();
  Step();
  EXPECT_LT(car_->GetTransform().EulerAngles().y, yawBefore - 1) << "turning towards +z";
  EXPECT_EQ(At(), heldAt);
  // The wheel follows currentSpeed as it is after the step, not the distance covered, so it goes
  // on turning while the car stands blocked and slows down.
  EXPECT_NEAR(math::Angle(wheelBefore, wheel_->GetTransform().LocalRotation()), car_->currentSpeed * 300 * kFrame,
              0.05f);
  EXPECT_LT(car_->currentSpeed, speed);
}

// The stop is moved to index 1, close to the start, so the car leaves it with 19 units ahead.
// Cruise takes 6.25 of them, and the last waypoint is reached at speed.
TEST_F(PathCarTest, AfterTheLastWaypointItIsBackAtTheStartWithItsSpeedAndAnEmptyBedForAMinute) {
  car_->stopAtIndex = 1;
  car_->stopDuration = 0.5f;
  Route({{0, 0, 0}, {0, 0, 1}, {0, 0, 20}});
  Step();
  EXPECT_TRUE(car_->engineAudioSource->IsPlaying());
  EXPECT_TRUE(car_->engineAudioSource->loop);
  // One frame of acceleration gives a speed of about 0.03, which lifts volume and pitch by some
  // 0.005, inside the tolerance.
  EXPECT_NEAR(car_->engineAudioSource->volume, 0.2f, 0.01f) << "near standstill";
  EXPECT_NEAR(car_->engineAudioSource->pitch, 0.8f, 0.01f);
  LoadBed();
  while (car_->currentIndex != 3 && Now() < 30) Step();
  // For one frame the index equals the number of points, one past the last valid index. The next
  // step brings the car back to the start and sets the index to 1.
  ASSERT_EQ(car_->currentIndex, 3) << "arrived at the last waypoint";
  Step();
  const float speed = car_->currentSpeed;
  EXPECT_GT(speed, 4);
  EXPECT_EQ(At(), Vec3(0, 0, 0));
  EXPECT_EQ(car_->currentIndex, 1);
  EXPECT_EQ(bed_->CurrentBoxCount(), 0) << "emptied";
  StepSeconds(59.9f);
  EXPECT_EQ(At(), Vec3(0, 0, 0));
  // The speed is kept through the minute although the car stands still, so the engine goes on
  // sounding as if driving.
  EXPECT_EQ(car_->currentSpeed, speed);
  // Volume runs from 0.2 at rest to 1 at cruise and pitch from 0.8 to 1.5, both in a straight line
  // with the speed.
  EXPECT_FLOAT_EQ(car_->engineAudioSource->volume, 0.2f + 0.8f * speed / 5);
  EXPECT_FLOAT_EQ(car_->engineAudioSource->pitch, 0.8f + 0.7f * speed / 5);
  StepSeconds(0.2f);
  EXPECT_GT(At().z, 0) << "driving to point 1 again";
}

// Index 1 is both the stop and the last of two points, so the wait at the stop leads straight into
// the minute at the start. SecondsLeftWaiting() covers both waits and is zero while driving.
TEST_F(PathCarTest, ItSetsOffAfterTheMinuteAtTheStartOnlyWithItsDoorClosedAndSaysHowLongItWaits) {
  car_->stopAtIndex = 1;
  car_->stopDuration = 0.5f;
  Route({{0, 0, 0}, {0, 0, 2}});
  Step();
  EXPECT_EQ(car_->SecondsLeftWaiting(), 0) << "driving";
  ASSERT_TRUE(StepUntil([this] { return car_->IsWaiting(); }, 10));
  EXPECT_NEAR(car_->SecondsLeftWaiting(), 0.5f, 0.02f) << "at the stop";
  StepSeconds(0.6f);
  ASSERT_TRUE(car_->IsWaiting());
  ASSERT_EQ(At(), Vec3(0, 0, 0)) << "back at the start for its minute";
  EXPECT_NEAR(car_->SecondsLeftWaiting(), 60, 0.1f);
  door_->Interact();  // opened by someone while it stood there
  StepSeconds(30);
  EXPECT_NEAR(car_->SecondsLeftWaiting(), 30, 0.1f);
  ASSERT_TRUE(StepUntil([this] { return At().z > 0; }, 31));
  EXPECT_FALSE(door_->IsOpen()) << "closed before it moved";
  // Exactly one closing: the door was still shut when the car left the stop, so that departure
  // fired nothing.
  EXPECT_EQ(testing::Fired(*door_->animator, "Close"), 1);
  EXPECT_EQ(car_->SecondsLeftWaiting(), 0);
}

// A bare truck is built for each case, without door, bed or sound sources, so it also has to run
// with all of those unset.
TEST_F(PathCarTest, ABadRouteIsWarnedAboutAndNeverCrashes) {
  struct Case {
    const char* what;
    int points;  // along +z, 10 apart
    bool unsetPoint;
    const char* warning;
    bool drives;
  } cases[] = {
      {"no waypoints", 0, false, "has no route", false},
      {"one waypoint", 1, false, "route of one point", false},
      {"an unset waypoint", 3, true, "unset waypoints are left out", true},
      {"a stop beyond the route", 2, false, "it never stops", true},
  };
  // That car has no waypoints either, so any warning of its own must come before log_.Clear() or
  // it could pass for the first case's.
  Step();  // the fixture's own car has started
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    engine::SceneObject& truck = Make("Truck");
    truck.GetTransform().SetPosition({5, 0, 5});
    PathCarController& car = truck.AddComponent<PathCarController>();
    for (int i = 0; i < c.points; ++i) {
      // The unset entry goes in ahead of point 1, so three points make a list of four with a gap
      // at index 1.
      if (c.unsetPoint && i == 1) car.pathPoints.emplace_back();
      engine::SceneObject& point = Make("Waypoint");
      point.GetTransform().SetPosition({0, 0, 10.0f * static_cast<float>(i)});
      car.pathPoints.emplace_back(&point);
    }
    StepSeconds(2);
    EXPECT_TRUE(log_.Contains(c.warning, engine::LogLevel::Warning));
    EXPECT_TRUE(log_.Contains("has no door", engine::LogLevel::Warning));
    EXPECT_TRUE(log_.Contains("has no bed", engine::LogLevel::Warning));
    const Vec3 at = truck.GetTransform().Position();
    if (c.points == 0) {
      EXPECT_EQ(at, Vec3(5, 0, 5)) << "stays where it is";
    } else {
      // The truck was made at z 5, but the route begins at z 0. With a single point it is put
      // there and stays, so z is not above 0; with more it drives off along +z.
      EXPECT_EQ(at.z > 0, c.drives);
    }
    W().Destroy(truck);
    Step();
  }
}

// Each round takes a little over 60.1 s, so the second one looks at about 119.1 s and 120.2 s,
// still on either side of the second emptying.
TEST_F(PathCarTest, OneWaypointEmptiesTheBedEveryMinute) {
  Route({{0, 0, 0}});
  Step();
  EXPECT_TRUE(log_.Contains("route of one point", engine::LogLevel::Warning));
  for (int minute = 0; minute < 2; ++minute) {
    LoadBed();
    StepSeconds(59);
    EXPECT_EQ(bed_->CurrentBoxCount(), 1);
    StepSeconds(1.1f);
    EXPECT_EQ(bed_->CurrentBoxCount(), 0);
    EXPECT_EQ(At(), Vec3(0, 0, 0));
  }
}

}  // namespace
}  // namespace game
