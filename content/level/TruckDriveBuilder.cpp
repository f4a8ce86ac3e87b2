#include "content/level/TruckDriveBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/meshes/TruckModel.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Layers.h"
#include "game/delivery/CarBodyGuard.h"
#include "game/delivery/PathCarController.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/delivery/TruckDoorController.h"
#include "game/kitchen/KitchenSupport.h"

namespace content {
using namespace engine;
using T = meshes::TruckShape;

namespace {

constexpr float kCornerCut = 7.0f;  // metres before and after a corner where the road bends
constexpr float kSpacing = 2.5f;    // metres between waypoints: short enough to follow the hills
constexpr const char* kStop = "TruckStop";

// From `from` (not included) to `to` (included) in pieces of at most `spacing`.
void Straight(std::vector<Vec2>& out, Vec2 from, Vec2 to, float spacing) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / spacing)));
  for (int i = 1; i <= pieces; ++i) out.push_back(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(pieces)));
}

// The stop, then the map's road in its order from the corner after the stop round to the one
// before it, then the stop again.
std::vector<Vec2> Corners() {
  std::vector<Vec2> loop;
  size_t stop = 0;
  for (const LevelPlace& p : LevelMap::Places()) {
    if (std::string_view(p.name) == kStop) stop = loop.size();
    if (std::string_view(p.name) == kStop || p.kind == PlaceKind::Route) loop.push_back(p.at);
  }
  std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(stop), loop.end());
  loop.push_back(loop.front());
  return loop;
}

}  // namespace

std::vector<Vec2> RoundedRoute(std::span<const Vec2> corners, float cornerCut, float spacing) {
  std::vector<Vec2> out;
  if (corners.empty()) return out;
  out.push_back(corners.front());
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    const Vec2 before = corners[i - 1], corner = corners[i], after = corners[i + 1];
    const float in = glm::length(corner - before), outLength = glm::length(after - corner);
    if (in < 1e-3f || outLength < 1e-3f) continue;  // a corner given twice
    const float cut = std::min({cornerCut, in * 0.45f, outLength * 0.45f});
    const Vec2 enter = corner + (before - corner) / in * cut, leave = corner + (after - corner) / outLength * cut;
    Straight(out, out.back(), enter, spacing);
    // A quadratic curve through the corner's pull, a few metres a piece.
    const int pieces = std::max(3, static_cast<int>(std::ceil(2 * cut / spacing)));
    for (int k = 1; k <= pieces; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(pieces);
      out.push_back((1 - t) * (1 - t) * enter + 2 * (1 - t) * t * corner + t * t * leave);
    }
  }
  if (corners.size() > 1) Straight(out, out.back(), corners.back(), spacing);
  return out;
}

std::vector<Vec3> TruckRoute(const LevelContext& level) {
  const std::vector<Vec2> corners = Corners();
  std::vector<Vec3> route;
  for (const Vec2& at : RoundedRoute(corners, kCornerCut, kSpacing)) route.push_back(level.Ground(at));
  return route;
}

namespace {

void Route(LevelContext& level, game::PathCarController& car) {
  SceneObject& road = level.world.CreateObject("TruckRoad");
  int n = 0;
  for (const Vec3& at : TruckRoute(level)) {
    SceneObject& point = level.world.CreateObject("TruckWaypoint" + std::to_string(n++), &road.GetTransform());
    point.GetTransform().SetPosition(at);
    car.pathPoints.emplace_back(&point);
  }
  // It waits at the last point, the stop, and then, once the bed is emptied, at the first, the
  // same stop: a minute and a few seconds for the boxes in each round.
  car.stopAtIndex = static_cast<int32_t>(car.pathPoints.size()) - 1;
}

void Sounds(SceneObject& truck, game::PathCarController& car) {
  AudioSource& engineSound = game::kitchen::AddPositionalSource(truck);
  engineSound.clip = SoundBank::Get("truck_engine_loop");
  engineSound.maxDistance = 35.0f;
  car.engineAudioSource = Ref<AudioSource>(&engineSound);
  AudioSource& horn = game::kitchen::AddPositionalSource(truck);
  horn.maxDistance = 45.0f;
  car.hornAudioSource = Ref<AudioSource>(&horn);
  car.hornSoft = SoundBank::Get("horn_soft");
  car.hornMedium = SoundBank::Get("horn_medium");
  car.hornAngry = SoundBank::Get("horn_angry");
}

void Wheels(SceneObject& truck, game::PathCarController& car) {
  const auto wheel = [&truck](const char* name) {
    Transform* t = truck.GetTransform().Find(name);
    return Ref<SceneObject>(t ? &t->Object() : nullptr);
  };
  car.frontLeftWheel = wheel("FrontLeftWheel");
  car.frontRightWheel = wheel("FrontRightWheel");
  car.rearLeftWheel = wheel("RearLeftWheel");
  car.rearRightWheel = wheel("RearRightWheel");
}

void Guard(LevelContext& level, SceneObject& truck, game::PathCarController& car) {
  game::CarBodyGuard& guard = truck.AddComponent<game::CarBodyGuard>();
  for (const T::Solid& s : T::Solids()) guard.solids.push_back({s.centre, s.size});
  const float bedLength = T::kBedFront - T::kBedRear;
  guard.deck = {{0, T::kBedTop - 0.05f, (T::kBedFront + T::kBedRear) * 0.5f}, {T::kWidth, 0.1f, bedLength}};
  guard.car = Ref<game::PathCarController>(&car);
  if (SceneObject* player = level.world.Find("Player"))
    if (CharacterMover* mover = player->GetComponent<CharacterMover>()) guard.people.emplace_back(mover);
}

}  // namespace

void DriveTheTruck(LevelContext& level, SceneObject& truck) {
  game::PathCarController& car = truck.AddComponent<game::PathCarController>();
  Route(level, car);
  if (Transform* hinge = truck.GetTransform().Find("DoorHinge"))
    car.truckDoorController = Ref<game::TruckDoorController>(hinge->Object().GetComponent<game::TruckDoorController>());
  if (Transform* bed = truck.GetTransform().Find("TruckBed"))
    car.pickupBed = Ref<game::PickupBedTrigger>(bed->Object().GetComponent<game::PickupBedTrigger>());
  Wheels(truck, car);
  Sounds(truck, car);
  car.playerLayer = LayerMask::Of(Layers::NameToLayer("Player"));
  Guard(level, truck, car);
}

}  // namespace content
