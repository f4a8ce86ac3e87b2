#pragma once
// A character's eyes. Four times a second it gathers every collider on its layer mask within a
// sphere around the eye point, measures how far each lies off the eye's forward direction and
// how far away it is, checks the line of sight and scores it in percent: 100 straight ahead at
// the eye, falling linearly to the minimum percentages at the edge of the cone and at the end
// of the vision range, 0 outside them or behind something. The queries answer from that last
// pass, so they may be up to a quarter second old; entries whose collider has gone since are
// skipped. Nothing here knows about players or monsters.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace game {

class CharacterSensor : public engine::Component {
 public:
  // One collider of a pass: how it lay from the eye and how well it was seen. A value.
  class DetectedObject {
   public:
    DetectedObject() = default;
    DetectedObject(engine::Ref<engine::Collider> collider, float angle, float distance, float visibility)
        : collider_(std::move(collider)), angle_(angle), distance_(distance), visibility_(visibility) {}
    engine::Collider* Collider() const { return collider_.Get(); }
    float Angle() const { return angle_; }        // degrees off the eye's forward direction, 0..180
    float Distance() const { return distance_; }  // metres from the eye to the collider's object
    float Visibility() const { return visibility_; }  // percent; 0 outside the cone, range or sight

   private:
    engine::Ref<engine::Collider> collider_;
    float angle_ = 0, distance_ = 0, visibility_ = 0;
  };

  static constexpr float kPassInterval = 0.25f;

  engine::LayerMask layerMask = engine::LayerMask::None();
  bool ignoreMyself = true;
  std::vector<engine::Ref<engine::Collider>> ignoreList;
  float sensorRange = 21;
  engine::Ref<engine::SceneObject> eyesTransform;  // none: the sensor's own object
  float visionRange = 21;                          // kept within 1 and sensorRange
  float visionAngle = 21;                          // half-angle of the cone, degrees
  float minFOVAnlePercentage = 30;
  float percentageToSee = 30;
  float minFOVDistancePercentage = 30;

  const std::vector<DetectedObject>& DetectedObjects() const { return detectedObjects_; }
  float SensorRange() const { return sensorRange; }
  float VisionRange() const { return visionRange; }
  float VisionAngle() const { return visionAngle; }
  engine::SceneObject* EyesTransform() const { return eyesTransform.Get(); }

  // Keeps the settings' invariant after an edit (the eye point defaults to this object,
  // visionRange stays within 1 and sensorRange), then looks once.
  void Validate();
  // One pass: replaces the detected objects in place.
  void DetectInRange();
  // The scoring step of a pass.
  void FilterVisibleObjects();

  // A new list of every entry seen in the last pass, in pass order.
  std::vector<DetectedObject> GetVisibleObjects() const;
  // The same into a list the caller keeps, so a reader each frame allocates nothing.
  void GetVisibleObjects(std::vector<DetectedObject>& out) const;
  bool CanSeeTarget(const engine::Collider& target) const;
  bool CanSeeObjectWithTag(std::string_view tag, DetectedObject& objectFound) const;
  template <typename T>
  bool CanSeeObjectOfType(T*& objectFound) const {
    for (const DetectedObject& d : detectedObjects_) {
      if (!Seen(d)) continue;
      if (T* found = d.Collider()->Object().template GetComponent<T>()) {
        objectFound = found;
        return true;
      }
    }
    objectFound = nullptr;
    return false;
  }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void KeepSettings();
  engine::Sequence DetectTargetsCO();
  engine::SceneObject& Eye() const;
  bool Seen(const DetectedObject& d) const { return d.Collider() && d.Visibility() >= percentageToSee; }
  float Score(float angle, float distance) const;

  std::vector<DetectedObject> detectedObjects_;
  std::vector<engine::Collider*> inRange_;  // the sphere's finds, kept to spare a list each pass
  std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
