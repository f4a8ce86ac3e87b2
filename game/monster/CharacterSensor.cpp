/*
 * Builds and scores a list of nearby colliders in passes that a sequence repeats every
 * kPassInterval. DetectInRange gathers them with angle, distance and a visibility of 0, then
 * FilterVisibleObjects raises the visibility of those in clear view. Unseen entries stay in the
 * list, so the queries go through Seen, which compares the score with percentageToSee. OnCreate
 * settles the eye point and the ranges before the first pass divides by visionRange.
 */
#include "game/monster/CharacterSensor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace game {
using namespace engine;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kMinDirection = 0.00001f;

bool Contains(const std::vector<Ref<Collider>>& list, const Collider* c) {
  return std::any_of(list.begin(), list.end(), [c](const Ref<Collider>& r) { return r.Get() == c; });
}
}  // namespace

void CharacterSensor::OnCreate() {
  if (ignoreMyself)
    if (Collider* own = Object().GetComponent<Collider>(); own && !Contains(ignoreList, own))
      ignoreList.emplace_back(own);
  KeepSettings();
}

void CharacterSensor::OnStart() { StartSequence(DetectTargetsCO()); }

// The inner max keeps the upper bound from dropping below the lower one, which std::clamp
// requires: a sensorRange of 0.5 gives a visionRange of 1.
void CharacterSensor::KeepSettings() {
  if (!eyesTransform) eyesTransform = Ref<SceneObject>(&Object());
  visionRange = std::clamp(visionRange, 1.0f, std::max(1.0f, sensorRange));
}

void CharacterSensor::Validate() {
  KeepSettings();
  DetectInRange();
}

Sequence CharacterSensor::DetectTargetsCO() {
  for (;;) {
    DetectInRange();
    co_await Wait(kPassInterval);
  }
}

SceneObject& CharacterSensor::Eye() const { return eyesTransform ? *eyesTransform : Object(); }

void CharacterSensor::DetectInRange() {
  detectedObjects_.clear();
  const Transform& eye = Eye().GetTransform();
  const Vec3 eyePos = eye.Position();
  const Vec3 f = eye.Forward();
  PhysicsWorld::Of(GetWorld()).OverlapSphere(eyePos, sensorRange, layerMask, QueryTriggers::UseGlobal, inRange_);
  for (Collider* c : inRange_) {
    if (Contains(ignoreList, c)) continue;
    const Vec3 d = c->GetTransform().Position() - eyePos;
    const double root = std::sqrt(double(glm::dot(d, d)) * double(glm::dot(f, f)));
    float angle = 0.0f;
    // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN. An offset of
    // (3, 0, 4) with forward (0, 0, 1) gives 4 / 5, about 36.9 degrees. A collider right at the
    // eye keeps angle 0.
    if (root >= 1e-15) angle = float(std::acos(std::clamp(double(glm::dot(d, f)) / root, -1.0, 1.0))) * kRadToDeg;
    detectedObjects_.emplace_back(Ref<Collider>(c), angle, glm::length(d), 0.0f);
  }
  if (!detectedObjects_.empty()) FilterVisibleObjects();
}

float CharacterSensor::Score(float angle, float distance) const {
  const float anglePart = (minFOVAnlePercentage - 100.0f) / visionAngle * angle + 100.0f;
  const float distancePart = (minFOVDistancePercentage - 100.0f) / visionRange * distance + 100.0f;
  return (anglePart + distancePart) * 0.5f;
}

void CharacterSensor::FilterVisibleObjects() {
  const Vec3 eyePos = Eye().GetTransform().Position();
  PhysicsWorld& physics = PhysicsWorld::Of(GetWorld());
  for (DetectedObject& entry : detectedObjects_) {
    Collider* target = entry.Collider();
    if (!target) continue;
    const Vec3 toTarget = target->GetTransform().Position() - eyePos;
    const float length = glm::length(toTarget);
    // A zero direction sees nothing; asking the physics would only warn.
    if (length <= kMinDirection) continue;
    // The ray tests the default raycast layers, not layerMask, so an object the sphere query
    // leaves out can still block the view.
    physics.RaycastAll(eyePos, toTarget / length, visionRange, PhysicsWorld::DefaultRaycastLayers(),
                       QueryTriggers::UseGlobal, hits_);  // nearest first
    if (hits_.empty()) continue;
    const RaycastHit& nearest = hits_.front();
    // The target has to be the very first hit; otherwise its entry keeps the visibility of 0 from
    // DetectInRange.
    if (nearest.object == &Object() || nearest.collider != target) continue;
    if (entry.Angle() > visionAngle || entry.Distance() > visionRange) continue;
    entry = DetectedObject(Ref<Collider>(target), entry.Angle(), entry.Distance(), Score(entry.Angle(), entry.Distance()));
  }
}

std::vector<CharacterSensor::DetectedObject> CharacterSensor::GetVisibleObjects() const {
  std::vector<DetectedObject> out;
  GetVisibleObjects(out);
  return out;
}

void CharacterSensor::GetVisibleObjects(std::vector<DetectedObject>& out) const {
  out.clear();
  for (const DetectedObject& d : detectedObjects_)
    if (Seen(d)) out.push_back(d);
}

bool CharacterSensor::CanSeeTarget(const Collider& target) const {
  return std::any_of(detectedObjects_.begin(), detectedObjects_.end(),
                     [&](const DetectedObject& d) { return d.Collider() == &target && Seen(d); });
}

// Returns the first match in pass order, not the best seen, and resets objectFound to an empty
// entry when there is none. Seen comes first because it guarantees the collider that the tag test
// dereferences.
bool CharacterSensor::CanSeeObjectWithTag(std::string_view tag, DetectedObject& objectFound) const {
  for (const DetectedObject& d : detectedObjects_) {
    if (Seen(d) && d.Collider()->Object().CompareTag(tag)) {
      objectFound = d;
      return true;
    }
  }
  objectFound = DetectedObject();
  return false;
}

void CharacterSensor::Report(ReportFields& fields) const {
  ReportList list;
  for (const DetectedObject& d : detectedObjects_) {
    ReportObject entry;
    entry.fields.emplace_back("name", ReportValue{d.Collider() ? d.Collider()->Object().Name() : std::string()});
    entry.fields.emplace_back("angle", ReportValue{double(d.Angle())});
    entry.fields.emplace_back("distance", ReportValue{double(d.Distance())});
    entry.fields.emplace_back("visibility", ReportValue{double(d.Visibility())});
    list.push_back(ReportValue{std::move(entry)});
  }
  fields.Set("detectedObjects", ReportValue{std::move(list)});
}

}  // namespace game
