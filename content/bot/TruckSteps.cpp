#include "content/bot/TruckSteps.h"

#include <cmath>

#include "content/level/LevelMap.h"
#include "game/delivery/PathCarController.h"

namespace content {
using namespace engine;

namespace {

constexpr float kAtTheStop = 1.0f;     // metres: the truck stands at its stop within this
// Where to wait: left of the truck's line, off its road, and a little behind its stop, where the
// way from the farmhouse porch runs clear of the wood pile and the barrels.
constexpr float kBesideTheStop = 3.8f, kBehindTheStop = 3.0f;  // metres

game::PathCarController* Truck(World& world) { return world.FindObjectOfType<game::PathCarController>(); }

Vec3 StopOnGround(const game::PathCarController& truck) {
  // The truck's stop is its waypoint `stopAtIndex`, on the ground.
  const auto index = static_cast<size_t>(truck.stopAtIndex);
  if (index < truck.pathPoints.size() && truck.pathPoints[index]) return truck.pathPoints[index]->GetTransform().Position();
  const Vec2 at = LevelMap::At("TruckStop");
  return {at.x, LevelMap::kGroundHeight, at.y};
}

class WaitForTheTruckStep : public BotStep {
 public:
  std::string Goal() const override { return "wait for the truck at its stop"; }
  std::string Achievement() const override { return "saw the truck stand at its stop"; }
  // A whole round of the truck, and some.
  float TimeLimit() const override { return 150.0f; }
  StepResult Update(BotBody& body) override {
    World& w = body.World();
    if (!Truck(w)) return StepResult::Failed;
    if (SecondsTheTruckStaysAtItsStop(w) >= kSecondsToLoadTheTruck) {
      body.StandStill();
      return StepResult::Done;
    }
    if (body.WalkTo(TruckWaitingSpot(w), 0.6f)) body.StandStill();
    return StepResult::Running;
  }
};

}  // namespace

float SecondsTheTruckStaysAtItsStop(World& world) {
  const game::PathCarController* truck = Truck(world);
  if (!truck || !truck->IsWaiting() || truck->pathPoints.empty()) return 0.0f;
  const Vec3 stop = StopOnGround(*truck);
  if (glm::length(truck->GetTransform().Position() - stop) > kAtTheStop) return 0.0f;
  float seconds = truck->SecondsLeftWaiting();
  // Its stop is the end of its round: the pause at the start of the next one follows there too.
  const bool lastPoint = truck->stopAtIndex + 1 == static_cast<int32_t>(truck->pathPoints.size());
  const bool startIsTheStop = truck->pathPoints.front() &&
                              glm::length(truck->pathPoints.front()->GetTransform().Position() - stop) < kAtTheStop;
  if (truck->currentIndex == truck->stopAtIndex && lastPoint && startIsTheStop) seconds += game::PathCarController::kRouteEndPause;
  return seconds;
}

Vec3 TruckWaitingSpot(World& world) {
  const LevelPlace& stop = LevelMap::Get("TruckStop");
  const float yaw = stop.yaw * math::kDegToRad;
  const Vec3 left(-std::cos(yaw), 0, std::sin(yaw)), ahead(std::sin(yaw), 0, std::cos(yaw));
  const game::PathCarController* truck = Truck(world);
  const Vec3 at = truck ? StopOnGround(*truck) : Vec3(stop.at.x, LevelMap::kGroundHeight, stop.at.y);
  return at + left * kBesideTheStop - ahead * kBehindTheStop;
}

std::unique_ptr<BotStep> WaitForTheTruck() { return std::make_unique<WaitForTheTruckStep>(); }

}  // namespace content
