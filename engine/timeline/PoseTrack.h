#pragma once
// A keyframed path of one object's world position and rotation: a camera's flight, a
// character's walk. Between keys the path is a smooth curve through every key (its speed
// carries over each key instead of stopping there); it sets off from the first key and comes
// to rest at the last one, so a shot starts and ends without a jolt.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

struct PoseKey {
  float time = 0.0f;  // seconds from the start of the timeline
  Pose pose;
};

class PoseTrack {
 public:
  explicit PoseTrack(Ref<SceneObject> target) : target(std::move(target)) {}

  Ref<SceneObject> target;

  // Keys may come in any order; a key at the time of another comes after it (a cut).
  PoseTrack& Key(float time, const Vec3& position, const Quat& rotation);
  // A key whose rotation looks from `position` at `lookAt` (cameras).
  PoseTrack& KeyLookingAt(float time, const Vec3& position, const Vec3& lookAt);

  // The pose at `time`: the first key's before it, the last key's after it.
  Pose Sample(float time) const;
  // Puts the target at the pose of `time`; nothing when it is gone or the track has no key.
  void Apply(float time) const;
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  const std::vector<PoseKey>& Keys() const { return keys_; }

 private:
  void AlignRotations();
  Vec3 Velocity(size_t index) const;
  Vec4 Spin(size_t index) const;

  std::vector<PoseKey> keys_;
  // The rotations as 4-vectors, each on the same side as the one before it, so that the
  // curve between two keys takes the short way round.
  std::vector<Vec4> aligned_;
};

}  // namespace engine
