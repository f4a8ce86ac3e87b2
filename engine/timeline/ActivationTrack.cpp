/*
 * Switches one object's active flag by time: Begin saves the flag, Apply sets it for a given time,
 * and Finish leaves the final state. Begin has to come before the first Apply, or Revert would
 * restore a value the track itself had set.
 */
#include "engine/timeline/ActivationTrack.h"

#include <cassert>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

ActivationTrack::ActivationTrack(Ref<SceneObject> target, float start, float end)
    : target(std::move(target)), start(start), end(end) {
  assert(std::isfinite(start) && std::isfinite(end) && start >= 0.0f && end >= start);
}

void ActivationTrack::Begin() {
  if (SceneObject* o = target.Get()) activeBefore_ = o->ActiveSelf();
}

void ActivationTrack::Apply(float time) const { Set(ActiveAt(time)); }

void ActivationTrack::Finish() const {
  switch (afterStop) {
    case AfterStop::Revert: Set(activeBefore_); break;
    case AfterStop::Active: Set(true); break;
    case AfterStop::Inactive: Set(false); break;
  }
}

void ActivationTrack::Set(bool active) const {
  SceneObject* o = target.Get();
  // A target that is gone or being destroyed is left alone.
  if (o && !o->IsDestroyPending()) o->SetActive(active);
}

}  // namespace engine
