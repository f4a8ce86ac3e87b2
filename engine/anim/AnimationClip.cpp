/*
 * Builds an animation clip from keyed tracks and timed events, through calls that return the clip
 * and can be chained. Tracks pass through Prepare, which cleans and sorts their keys before they
 * are stored, so whatever reads a track can count on at least one key, finite values and rising or
 * equal times. Bad input is dropped, not thrown on, and tracks, events and SetLength all report
 * their times through Extend.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// One overload per key type, so Prepare can check any track with the same call.
bool FiniteValue(float v) { return std::isfinite(v); }
bool FiniteValue(const Vec3& v) { return math::IsFinite(v); }
bool FiniteValue(const Vec4& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

}  // namespace

AnimationClip::AnimationClip(std::string clipName, bool looping) : name(std::move(clipName)), loop(looping) {}

// Edits `keys` in place and returns false when none survive, in which case the caller must not add
// the track.
template <typename T>
bool AnimationClip::Prepare(std::vector<Key<T>>& keys, const std::string& target) {
  const size_t before = keys.size();
  // Has to run before the sort: a NaN time compares false with everything, which breaks the
  // ordering std::stable_sort requires.
  std::erase_if(keys, [](const Key<T>& k) { return !std::isfinite(k.time) || k.time < 0.0f || !FiniteValue(k.value); });
  if (keys.size() != before)
    Log::Warning(Str("motion \"", name, "\": dropped ", before - keys.size(), " key(s) of \"", target,
                     "\" with a negative or non-finite time or value"));
  if (keys.empty()) {
    Log::Warning(Str("motion \"", name, "\": the track \"", target, "\" has no keys and is left out"));
    return false;
  }
  // Stable, so keys sharing a time keep the order they were given in. Once sorted, the last key
  // has the latest time, which Extend needs.
  std::stable_sort(keys.begin(), keys.end(), [](const Key<T>& a, const Key<T>& b) { return a.time < b.time; });
  Extend(keys.back().time);
  return true;
}

AnimationClip& AnimationClip::AddTransform(std::string path, TransformProperty property, std::vector<Key<Vec3>> keys,
                                           Ease ease) {
  // Prepare reads the path for its warnings, so the path is moved only afterwards. "(self)"
  // appears only in messages; the track keeps the empty path.
  if (Prepare(keys, path.empty() ? std::string("(self)") : path))
    transformTracks_.push_back({std::move(path), property, ease, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::Position(std::string path, std::vector<Key<Vec3>> keys, Ease ease) {
  return AddTransform(std::move(path), TransformProperty::Position, std::move(keys), ease);
}

AnimationClip& AnimationClip::Rotation(std::string path, std::vector<Key<Vec3>> eulerDegrees, Ease ease) {
  // The angles are stored in degrees as given; nothing is converted here.
  return AddTransform(std::move(path), TransformProperty::Rotation, std::move(eulerDegrees), ease);
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<Key<Vec3>> keys, Ease ease) {
  return AddTransform(std::move(path), TransformProperty::Scale, std::move(keys), ease);
}

AnimationClip& AnimationClip::Float(std::string channel, std::vector<Key<float>> keys, Ease ease) {
  if (Prepare(keys, channel)) floatTracks_.push_back({std::move(channel), ease, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::Color(std::string channel, std::vector<Key<Vec4>> keys, Ease ease) {
  if (Prepare(keys, channel)) colorTracks_.push_back({std::move(channel), ease, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName, std::function<void(Animator&)> callback) {
  if (!std::isfinite(time) || time < 0.0f) {
    Log::Warning(Str("motion \"", name, "\": the event \"", eventName, "\" has a bad time and is left out"));
    return *this;
  }
  // Reached only with a valid time, so a rejected event cannot affect the length.
  Extend(time);
  events_.push_back({time, std::move(eventName), std::move(callback)});
  // Sorting on every insert lets events be added in any order: times 0.8 then 0.2 are stored as
  // 0.2, 0.8. Events at the same time stay in the order they were added.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
  // Unlike a bad key or event, a zero, negative or non-finite length is ignored without a warning.
  if (std::isfinite(seconds) && seconds > 0.0f) Extend(seconds);
  return *this;
}

}  // namespace engine
