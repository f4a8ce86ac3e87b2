// The delivery truck in the real level: it drives its whole round on the ground (out of the yard,
// past the market, round the open ground east of the farm) and brakes back into its stop, where
// it stands for the boxes; someone on its bed rides along above the ground, someone on the road
// ahead stops it with a horn; and the bot waits for it beside the stop, out of its way.
#include <algorithm>
#include <cmath>

#include "content/bot/AutoplayBot.h"
#include "content/bot/TruckSteps.h"
#include "content/level/LevelContext.h"
#include "content/level/LevelMap.h"
#include "content/level/MonsterWake.h"
#include "content/meshes/TruckModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Terrain.h"
#include "game/delivery/CarBodyGuard.h"
#include "game/delivery/PathCarController.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;
using T = meshes::TruckShape;

class TruckRoundTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // Bazu Bazu sleeps through all of it: these are the truck's minutes, not the monster's.
    if (MonsterWake* wake = W().FindObjectOfType<MonsterWake>()) wake->graceSeconds = 1e6f;
    truck = W().FindObjectOfType<game::PathCarController>();
    ASSERT_NE(truck, nullptr);
    terrain = W().FindObjectOfType<Terrain>();
    stop = LevelMap::At("TruckStop");
  }
  float AboveGround(const Vec3& at) const { return at.y - OnGround(terrain, {at.x, at.z}).y; }
  Vec3 At() const { return truck->GetTransform().Position(); }
  float FromStop() const { return glm::length(Vec2(At().x, At().z) - stop); }
  void PutPlayer(const Vec3& feet) {
    auto* mover = player->Object().GetComponent<CharacterMover>();
    mover->SetEnabled(false);
    player->GetTransform().SetPosition(feet);
    mover->SetEnabled(true);
  }

  game::PathCarController* truck = nullptr;
  const Terrain* terrain = nullptr;
  Vec2 stop{0};
};

TEST_F(TruckRoundTest, ItDrivesItsRoundOnTheGroundAndBrakesBackIntoItsStopWhereItStandsForTheBoxes) {
  ASSERT_GT(truck->pathPoints.size(), 20u) << "the road cut into short pieces";
  for (const auto& point : truck->pathPoints) EXPECT_NEAR(AboveGround(point->GetTransform().Position()), 0, 0.01f);
  EXPECT_EQ(truck->stopAtIndex + 1, static_cast<int>(truck->pathPoints.size())) << "the round ends at the stop";

  // The corners of the map's road it must come by, and how close it came to each.
  std::vector<const LevelPlace*> corners = LevelMap::OfKind(PlaceKind::Route);
  std::vector<float> nearest(corners.size(), 1e9f);
  float highest = 0, fastest = 0, loudest = 0, furthest = 0, nearestMarket = 1e9f;
  const Quat wheelAtStart = truck->frontLeftWheel->GetTransform().LocalRotation();
  bool wheelTurned = false, leftTheStop = false;
  for (int frame = 0; frame < 50 * 60; ++frame) {
    Step();
    const Vec3 at = At();
    highest = std::max(highest, std::abs(AboveGround(at)));
    fastest = std::max(fastest, truck->currentSpeed);
    loudest = std::max(loudest, truck->engineAudioSource->pitch);
    furthest = std::max(furthest, FromStop());
    nearestMarket = std::min(nearestMarket, glm::length(Vec2(at.x, at.z) - LevelMap::At("MarketSquare")));
    for (size_t i = 0; i < corners.size(); ++i) nearest[i] = std::min(nearest[i], glm::length(Vec2(at.x, at.z) - corners[i]->at));
    wheelTurned |= math::Angle(wheelAtStart, truck->frontLeftWheel->GetTransform().LocalRotation()) > 1;
    leftTheStop |= FromStop() > 5;
    if (leftTheStop && truck->IsWaiting()) break;
  }
  ASSERT_TRUE(leftTheStop);
  ASSERT_TRUE(truck->IsWaiting()) << "back within 50 s";
  EXPECT_LT(FromStop(), 0.1f) << "at its stop";
  EXPECT_LT(highest, 0.35f) << "on the ground all the way";
  EXPECT_NEAR(fastest, truck->moveSpeed, 0.01f);
  EXPECT_NEAR(loudest, truck->maxPitch, 0.01f) << "the engine rose with its speed";
  EXPECT_TRUE(wheelTurned);
  EXPECT_GT(furthest, 18.0f) << "round the open ground east of the farm";
  EXPECT_LT(nearestMarket, 15.0f) << "past the market";
  for (size_t i = 0; i < corners.size(); ++i) EXPECT_LT(nearest[i], 3.5f) << corners[i]->name;
  EXPECT_LT(std::abs(std::remainder(truck->GetTransform().EulerAngles().y - LevelMap::Get("TruckStop").yaw, 360.0f)), 3.0f)
      << "facing along its stop";

  // It stands there for its stop and the minute of the next round's start, idling.
  StepSeconds(1);
  EXPECT_EQ(truck->currentSpeed, 0);
  EXPECT_NEAR(truck->engineAudioSource->pitch, truck->minPitch, 0.01f);
  EXPECT_GT(SecondsTheTruckStaysAtItsStop(W()), game::PathCarController::kRouteEndPause);
  StepSeconds(truck->stopDuration + 30);
  EXPECT_LT(FromStop(), 0.1f);
  EXPECT_GT(SecondsTheTruckStaysAtItsStop(W()), kSecondsToLoadTheTruck);
  StepSeconds(31);
  EXPECT_GT(FromStop(), 1.0f) << "off on its next round";
  EXPECT_EQ(SecondsTheTruckStaysAtItsStop(W()), 0);
}

TEST_F(TruckRoundTest, SomeoneOnItsBedRidesAlongAboveTheGroundAndNobodyAheadIsRunOver) {
  // Once it is on its way out of the yard, the player climbs onto the bed.
  ASSERT_TRUE(StepUntil([this] { return FromStop() > 4; }, 10));
  const Vec3 standing(0.3f, T::kBedTop + 0.05f, -2.0f);
  PutPlayer(truck->GetTransform().TransformPoint(standing));
  float lowestOnBed = 1e9f, lowestAboveGround = 1e9f;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Step();
    lowestOnBed = std::min(lowestOnBed, truck->GetTransform().InverseTransformPoint(Position()).y);
    lowestAboveGround = std::min(lowestAboveGround, AboveGround(Position()));
  }
  const Vec3 onTruck = truck->GetTransform().InverseTransformPoint(Position());
  EXPECT_GT(truck->GetWorld().FindObjectOfType<game::CarBodyGuard>()->RideFrames(), 400);
  EXPECT_LT(glm::length(Vec2(onTruck.x - standing.x, onTruck.z - standing.z)), 0.5f) << "still where they stood";
  EXPECT_GT(lowestOnBed, T::kBedTop - 0.08f);
  EXPECT_GT(lowestAboveGround, 0.5f);
  EXPECT_EQ(truck->lastHornTime, -999) << "a rider is not in its way";

  // Down on the road ahead of it, a few waypoints on.
  const size_t ahead = std::min(truck->pathPoints.size() - 1, static_cast<size_t>(truck->currentIndex) + 4);
  const Vec3 road = truck->pathPoints[ahead]->GetTransform().Position();
  PutPlayer(road + Vec3(0, 0.05f, 0));
  StepSeconds(6);
  EXPECT_GT(truck->lastHornTime, 0) << "it honked";
  EXPECT_EQ(truck->currentSpeed, 0) << "and stopped";
  EXPECT_GT(glm::length(Position() - At()), T::kCabFront) << "short of the player";
  EXPECT_LT(glm::length(Vec2(Position().x - road.x, Position().z - road.z)), 0.05f) << "who was not pushed";
}

TEST_F(TruckRoundTest, TheBotWaitsBesideTheStopOutOfTheTrucksWayUntilItStandsThereForTheBoxes) {
  const Vec3 spot = TruckWaitingSpot(W());
  for (const auto& point : truck->pathPoints)
    EXPECT_GT(glm::length(Vec2(spot.x, spot.z) - Vec2(point->GetTransform().Position().x, point->GetTransform().Position().z)),
              T::kWidth * 0.5f + 2.5f)
        << "off the road";
  ASSERT_TRUE(StepUntil([this] { return FromStop() > 4; }, 10)) << "the truck is away on its round";
  AutoplayBot& bot = W().CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
  bot.quitWhenDone = false;
  bot.steps.push_back(WaitForTheTruck());
  Step();
  EXPECT_FALSE(bot.Finished()) << "not while the truck is away";
  ASSERT_TRUE(StepUntil([&bot] { return bot.Finished() || bot.Failed(); }, 80));
  ASSERT_TRUE(bot.Finished());
  EXPECT_LT(FromStop(), 0.1f);
  EXPECT_GE(SecondsTheTruckStaysAtItsStop(W()), kSecondsToLoadTheTruck);
  EXPECT_LT(glm::length(Vec2(Position().x - spot.x, Position().z - spot.z)), 1.0f) << "waited at the spot";
  EXPECT_EQ(truck->HornCount(), 0) << "never in its way";
}

}  // namespace
}  // namespace content
