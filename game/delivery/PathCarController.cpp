/*
 * Moves the truck with one endless coroutine, MoveRoutine, which calls DriveStep once a frame and
 * sleeps at the stop and at the end of the route. `currentIndex` is the waypoint being driven to,
 * and running past the last one is what ends a round. `currentSpeed` is the shared state:
 * DriveStep sets it, and the wheels and the engine sound are derived from it. OnStart must clean
 * the route before the coroutine starts, because the later code indexes into it without checking
 * for an empty list.
 */
#include "game/delivery/PathCarController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/delivery/TruckDoorController.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

void PathCarController::OnStart() {
  WarnAboutContent();
  if (engine::RigidBody* body = Object().GetComponent<engine::RigidBody>()) body->SetKinematic(true);
  if (pathPoints.empty()) return;
  PlaceAtStart();
  currentIndex = 1;
  if (engineAudioSource && !engineAudioSource->IsPlaying()) {
    engineAudioSource->loop = true;
    engineAudioSource->Play();
  }
  StartSequence(MoveRoutine());
}

void PathCarController::WarnAboutContent() {
  // Indices count the cleaned list: with points A, unset, B, C and `stopAtIndex` 2, the stop is C.
  // The check below refuses 0 because driving starts at index 1 and returns there each round, so
  // point 0 is never a target.
  const auto unset = std::remove_if(pathPoints.begin(), pathPoints.end(),
                                    [](const engine::Ref<engine::SceneObject>& p) { return !p; });
  if (unset != pathPoints.end()) {
    engine::Log::Warning(engine::Str("car ", kitchen::Where(Object()), ": ", pathPoints.end() - unset,
                                     " unset waypoints are left out of its route"));
    pathPoints.erase(unset, pathPoints.end());
  }
  const int32_t count = static_cast<int32_t>(pathPoints.size());
  if (count == 0)
    engine::Log::Warning(engine::Str("car ", kitchen::Where(Object()), " has no route; it stays where it is"));
  else if (count == 1)
    engine::Log::Warning(engine::Str("car ", kitchen::Where(Object()),
                                     " has a route of one point; it stays there and only empties its bed"));
  else if (stopAtIndex < 1 || stopAtIndex >= count)
    engine::Log::Warning(engine::Str("car ", kitchen::Where(Object()), ": stop ", stopAtIndex,
                                     " is not a waypoint after the start; it never stops"));
  if (!truckDoorController)
    engine::Log::Warning(engine::Str("car ", kitchen::Where(Object()), " has no door; none is closed at the stop"));
  if (!pickupBed)
    engine::Log::Warning(engine::Str("car ", kitchen::Where(Object()), " has no bed; none is emptied"));
}

void PathCarController::OnUpdate() { UpdateEngineSound(); }

// Sets the position only. The truck keeps the heading it had and turns towards point 1 as it
// drives off.
void PathCarController::PlaceAtStart() {
  if (pathPoints.front()) GetTransform().SetPosition(pathPoints.front()->GetTransform().Position());
}

engine::Sequence PathCarController::MoveRoutine() {
  for (;;) {
    // A route of one point lands here at once, since `currentIndex` starts at 1. The wait inside
    // this branch is what gives control back to the engine; without it the loop would spin forever
    // on such a route.
    if (currentIndex >= static_cast<int32_t>(pathPoints.size())) {
      CompleteRoute();
      co_await engine::Wait(BeginWait(kRouteEndPause));
      waiting_ = false;
      CloseDoorToLeave();
      continue;
    }
    if (DriveStep()) {
      currentSpeed = 0;
      co_await engine::Wait(BeginWait(stopDuration));
      waiting_ = false;
      // Moves `currentIndex` past the stop. Otherwise the next DriveStep would find the truck
      // still within reach of it and begin the same wait again.
      LeaveStop();
    }
    co_await engine::NextFrame();
  }
}

// Must be called as the wait begins, since the end time is taken from the clock now: 5 seconds
// begun at 100 end at 105, so SecondsLeftWaiting gives 2 at 103. The caller clears `waiting_` once
// it resumes.
float PathCarController::BeginWait(float seconds) {
  waiting_ = true;
  drivesOnAt_ = engine::Time::GameTime() + seconds;
  return seconds;
}

float PathCarController::SecondsLeftWaiting() const {
  return waiting_ ? std::max(0.0f, static_cast<float>(drivesOnAt_ - engine::Time::GameTime())) : 0.0f;
}

void PathCarController::CompleteRoute() {
  currentIndex = 1;
  PlaceAtStart();
  if (pickupBed) pickupBed->ClearAllBoxes();
}

void PathCarController::LeaveStop() {
  CloseDoorToLeave();
  ++currentIndex;
}

void PathCarController::CloseDoorToLeave() {
  // Interact is called only while the door reports itself open, so a door that is already shut is
  // left alone.
  if (truckDoorController && truckDoorController->IsOpen()) truckDoorController->Interact();
}

bool PathCarController::DriveStep() {
  const engine::Ref<engine::SceneObject>& point = pathPoints[static_cast<size_t>(currentIndex)];
  // WarnAboutContent drops the points unset at the start; this catches one that disappears later,
  // at the cost of one frame without movement.
  if (!point) {  // gone while the level runs: drive on to the next one
    ++currentIndex;
    return false;
  }
  const float dt = engine::Time::DeltaTime();
  engine::Transform& t = GetTransform();
  const Vec3 target = point->GetTransform().Position();
  const float d = glm::distance(t.Position(), target);
  const Vec3 direction = d > 0.00001f ? (target - t.Position()) / d : Vec3(0);
  t.SetRotation(math::Slerp(t.Rotation(), math::LookRotation(direction, math::kUp), dt * rotationSpeed));

  // This branch never sets the position, so the truck holds its place from the first blocked
  // frame, though it still turns. Only `currentSpeed` runs down, from 5 to 0 in about 1.7 seconds
  // at a deceleration of 3, and the wheels and engine sound follow it. When the way clears, the
  // truck pulls away at whatever speed is left.
  if (IsPlayerInFront()) {
    currentSpeed = math::MoveTowards(currentSpeed, 0.0f, dt * deceleration);
    playerBlockTime += dt;
    const float now = static_cast<float>(engine::Time::GameTime());
    if (now - lastHornTime > hornCooldown) {
      PlayHorn();
      lastHornTime = now;
    }
    RotateWheels();
    return false;
  }

  playerBlockTime = 0;
  const bool towardsStop = currentIndex == stopAtIndex;
  float goal = moveSpeed;
  // With a speed of 5 and a braking distance of 3, the goal at 1.5 units from the stop is 2.5. It
  // stays above zero until arrival, so the truck cannot stall short of the point. `currentSpeed`
  // follows the goal by at most `acceleration` per second, when slowing down too.
  if (towardsStop && d < decelerationDistance) goal = moveSpeed * math::Clamp01(d / decelerationDistance);
  currentSpeed = math::MoveTowards(currentSpeed, goal, dt * acceleration);
  t.SetPosition(math::MoveTowards(t.Position(), target, currentSpeed * dt));
  RotateWheels();
  // `d` was measured before this frame's move, so arrival is noticed on the frame after the truck
  // came within reach.
  if (d >= kArriveDistance) return false;
  if (towardsStop) return true;
  ++currentIndex;
  return false;
}

bool PathCarController::IsPlayerInFront() const {
  const engine::Transform& t = GetTransform();
  const Vec3 forward = t.Forward();
  for (const float height : {raycastTopHeight, raycastBottomHeight}) {
    // The rays start at the truck's own position, not at its front, so `playerDetectDistance`
    // includes the length of the body ahead of that point. At 4 units the outer rays, 15 degrees
    // off, reach about 1 unit to each side.
    const Vec3 origin = t.Position() + math::kUp * height;
    for (const float yaw : kRayYaws) {
      const Vec3 direction = math::AngleAxis(yaw, math::kUp) * forward;
      if (engine::Physics::Raycast(origin, direction, playerDetectDistance, playerLayer)) return true;
    }
  }
  return false;
}

void PathCarController::PlayHorn() {
  if (!hornAudioSource) return;
  const engine::AudioClipPtr* horn = nullptr;
  // A missing clip falls through to the next angrier one, never to a softer one; with no angry
  // clip a long block ends in silence. With a cooldown of 2, an unbroken block honks at about 0,
  // 2, 4 and 6 seconds: soft, soft, medium, angry.
  if (playerBlockTime < kBlockSoftUntil && hornSoft)
    horn = &hornSoft;
  else if (playerBlockTime < kBlockMediumUntil && hornMedium)
    horn = &hornMedium;
  else if (hornAngry)
    horn = &hornAngry;
  if (!horn) return;
  hornAudioSource->PlayOneShot(*horn);
  ++hornCount_;
}

void PathCarController::RotateWheels() {
  const float degrees = currentSpeed * wheelSpinSpeed * engine::Time::DeltaTime();
  for (const engine::Ref<engine::SceneObject>* wheel : {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel})
    if (*wheel) (*wheel)->GetTransform().Rotate(Vec3(degrees, 0, 0), engine::Space::Self);
}

void PathCarController::UpdateEngineSound() {
  if (!engineAudioSource) return;
  // At half of `moveSpeed` the default ranges give a volume of 0.6 and a pitch of 1.15. The test
  // keeps a `moveSpeed` of zero from being divided by.
  const float t = moveSpeed > 0 ? math::Clamp01(currentSpeed / moveSpeed) : 0.0f;
  engineAudioSource->volume = math::Lerp(minVolume, maxVolume, t);
  engineAudioSource->pitch = math::Lerp(minPitch, maxPitch, t);
}

void PathCarController::Report(engine::ReportFields& fields) const {
  fields.Set("currentIndex", currentIndex);
  fields.Set("currentSpeed", currentSpeed);
  fields.Set("playerBlockTime", playerBlockTime);
  fields.Set("lastHornTime", lastHornTime);
  fields.Set("isWaiting", waiting_);
  fields.Set("state", !waiting_ ? (playerBlockTime > 0 ? "held up" : "driving")
                                : (currentIndex == stopAtIndex ? "at its stop" : "at the start of its route"));
  fields.Set("hornCount", hornCount_);
}

}  // namespace game
