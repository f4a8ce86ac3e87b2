/*
 * Keeps pose keys sorted by time and samples a smooth cubic curve through them. Each added key
 * rebuilds a parallel list of sign-aligned rotations, which sampling reads by the same index as
 * the keys. Position and rotation share the same weights, with speeds taken from neighbouring
 * keys.
 */
#include "engine/timeline/PoseTrack.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

Vec4 ToVec4(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// The four weights of a cubic Hermite segment at s in 0..1: start, start speed, end, end speed.
struct HermiteWeights {
  float p0, v0, p1, v1;
  // At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125. The two position weights sum to 1 for
  // every s, so equal end points at rest give a still path.
  explicit HermiteWeights(float s) {
    const float s2 = s * s, s3 = s2 * s;
    p0 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    v0 = s3 - 2.0f * s2 + s;
    p1 = -2.0f * s3 + 3.0f * s2;
    v1 = s3 - s2;
  }
};

}  // namespace

PoseTrack& PoseTrack::Key(float time, const Vec3& position, const Quat& rotation) {
  assert(std::isfinite(time) && time >= 0.0f && "pose keys lie at a time from the start");
  assert(math::IsFinite(position));
  // The upper bound puts a new key after those of equal time, so of two keys at 3 s the later
  // added one is the pose after the cut.
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const PoseKey& k) { return t < k.time; });
  keys_.insert(at, PoseKey{time, Pose{position, glm::normalize(rotation)}});
  AlignRotations();
  return *this;
}

PoseTrack& PoseTrack::KeyLookingAt(float time, const Vec3& position, const Vec3& lookAt) {
  return Key(time, position, math::LookRotation(lookAt - position));
}

void PoseTrack::AlignRotations() {
  aligned_.resize(keys_.size());
  for (size_t i = 0; i < keys_.size(); ++i) {
    Vec4 q = ToVec4(keys_[i].pose.rotation);
    // q and -q are the same rotation, but blending across opposite signs would go the long way
    // round. Each is flipped to match its already aligned predecessor.
    if (i > 0 && glm::dot(q, aligned_[i - 1]) < 0.0f) q = -q;
    aligned_[i] = q;
  }
}

// Speeds at a key come from its neighbours; the ends of the path, and both sides of a cut,
// are at rest.
Vec3 PoseTrack::Velocity(size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return Vec3(0);
  const float before = keys_[i].time - keys_[i - 1].time, after = keys_[i + 1].time - keys_[i].time;
  // A zero gap on either side marks a cut; the neighbour beyond it belongs to another shot and
  // must not shape the speed.
  if (before <= 0.0f || after <= 0.0f) return Vec3(0);
  // Keys at 0, 1 and 3 s with x of 0, 2 and 6 give the middle key (6 - 0) / 3 = 2 units a second.
  return (keys_[i + 1].pose.position - keys_[i - 1].pose.position) / (before + after);
}

Vec4 PoseTrack::Spin(size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return Vec4(0);
  const float before = keys_[i].time - keys_[i - 1].time, after = keys_[i + 1].time - keys_[i].time;
  if (before <= 0.0f || after <= 0.0f) return Vec4(0);
  return (aligned_[i + 1] - aligned_[i - 1]) / (before + after);
}

Pose PoseTrack::Sample(float time) const {
  if (keys_.empty()) return Pose{};
  // Written as a negation so that a NaN time also lands on the first key instead of reaching the
  // search.
  if (!(time > keys_.front().time)) return keys_.front().pose;
  if (time >= keys_.back().time) return keys_.back().pose;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const PoseKey& k) { return t < k.time; });
  // The time lies strictly between the first and last keys here, so both i and i + 1 exist. At the
  // exact time of a cut, i is the last of the equal keys.
  const size_t i = static_cast<size_t>(next - keys_.begin()) - 1;
  const PoseKey& a = keys_[i];
  const PoseKey& b = keys_[i + 1];
  const float span = b.time - a.time;  // > 0: b is the first key after `time`, a at or before it
  const HermiteWeights w((time - a.time) / span);

  Pose out;
  // Speeds are per second while the weights run over 0..1, so each speed is multiplied by the
  // segment's length in seconds.
  out.position = a.pose.position * w.p0 + Velocity(i) * (span * w.v0) + b.pose.position * w.p1 +
                 Velocity(i + 1) * (span * w.v1);
  const Vec4 q = aligned_[i] * w.p0 + Spin(i) * (span * w.v0) + aligned_[i + 1] * w.p1 + Spin(i + 1) * (span * w.v1);
  const float length = glm::length(q);
  // The blended 4-vector is not of unit length and has to be normalised. Near zero its direction
  // means nothing, so a plain Slerp between the two keys takes over.
  out.rotation = length > 1e-4f ? Quat(q.w / length, q.x / length, q.y / length, q.z / length)
                                : math::Slerp(a.pose.rotation, b.pose.rotation, (time - a.time) / span);
  return out;
}

void PoseTrack::Apply(float time) const {
  SceneObject* object = target.Get();
  if (!object || keys_.empty() || object->IsDestroyPending()) return;
  const Pose pose = Sample(time);
  object->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace engine
