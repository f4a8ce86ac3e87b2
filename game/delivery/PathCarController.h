#pragma once
// The delivery truck driving its route on its own: from waypoint to waypoint with smooth
// acceleration, turning and braking, a stop of `stopDuration` seconds at waypoint
// `stopAtIndex` (closing an open door before it leaves), and, after the last waypoint, back at
// point 0 with the bed emptied and a minute's pause. It brakes and honks at whatever its two
// fans of rays meet on `playerLayer`, more angrily the longer it is held up. Its engine sound
// follows its speed and its wheels turn with it. It drives by its transform: a rigid body on it
// is made kinematic, so it pushes what it meets.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class PickupBedTrigger;
class TruckDoorController;

class PathCarController : public engine::Component {
 public:
  static constexpr float kArriveDistance = 0.1f;
  static constexpr float kRouteEndPause = 60;
  static constexpr float kBlockSoftUntil = 3;    // seconds of blocking: soft horn before this
  static constexpr float kBlockMediumUntil = 6;  // medium before this, angry after
  static constexpr std::array<float, 7> kRayYaws{-15, -10, -5, 0, 5, 10, 15};

  std::vector<engine::Ref<engine::SceneObject>> pathPoints;  // point 0 is the start
  int32_t stopAtIndex = 2;
  float stopDuration = 5;
  float moveSpeed = 5;
  float rotationSpeed = 5;  // share of the remaining turn per second
  float acceleration = 2;
  float deceleration = 3;  // braking while the way is blocked
  float decelerationDistance = 3;
  engine::Ref<TruckDoorController> truckDoorController;
  engine::Ref<PickupBedTrigger> pickupBed;
  engine::Ref<engine::SceneObject> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
  float wheelSpinSpeed = 300;  // degrees per unit of speed per second
  engine::Ref<engine::AudioSource> engineAudioSource;
  float minVolume = 0.2f, maxVolume = 1;
  float minPitch = 0.8f, maxPitch = 1.5f;
  float playerDetectDistance = 4;
  engine::LayerMask playerLayer;
  engine::Ref<engine::AudioSource> hornAudioSource;
  engine::AudioClipPtr hornSoft, hornMedium, hornAngry;
  float hornCooldown = 2;
  float raycastTopHeight = 1.5f;
  float raycastBottomHeight = 0.3f;

  // ---- state
  int32_t currentIndex = 0;
  float currentSpeed = 0;
  float playerBlockTime = 0;
  float lastHornTime = -999;

  bool IsPlayerInFront() const;
  void PlayHorn();
  void RotateWheels();
  void UpdateEngineSound();
  // Whether it stands at its stop or at the end of its route, waiting.
  bool IsWaiting() const { return waiting_; }
  // Horns blown so far.
  int HornCount() const { return hornCount_; }
  // Game seconds until it drives on; 0 while it drives.
  float SecondsLeftWaiting() const;

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Sequence MoveRoutine();
  // One frame of driving towards waypoint `currentIndex`; true when it arrived at the stop.
  bool DriveStep();
  void LeaveStop();
  void CloseDoorToLeave();
  float BeginWait(float seconds);  // marks the wait, returns its length
  void CompleteRoute();
  void PlaceAtStart();
  void WarnAboutContent();

  bool waiting_ = false;
  double drivesOnAt_ = 0;  // game time
  int hornCount_ = 0;
};

}  // namespace game
