#pragma once
// An object shown for a stretch of the timeline: active from `start` up to (not at) `end`,
// inactive before and after. When the timeline stops, early or at its end, the object is left
// as `afterStop` says; by default as it was before the timeline played.
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

class ActivationTrack {
 public:
  enum class AfterStop { Revert, Active, Inactive };

  ActivationTrack(Ref<SceneObject> target, float start, float end);

  Ref<SceneObject> target;
  float start;
  float end;
  AfterStop afterStop = AfterStop::Revert;

  bool ActiveAt(float time) const { return time >= start && time < end; }
  // Remembers the object's own active flag for Revert.
  void Begin();
  void Apply(float time) const;
  void Finish() const;

 private:
  void Set(bool active) const;
  bool activeBefore_ = false;
};

}  // namespace engine
