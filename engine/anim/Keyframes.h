#pragma once
// Keyframed values of a motion track and how they are read between two keys.
#include <algorithm>
#include <cassert>
#include <vector>

namespace engine {

// How a value moves between two keys: straight, easing in and out, or holding the earlier key
// until the next one (for a prop that pops into view).
enum class Ease { Linear, Smooth, Step };

template <typename T>
struct Key {
  float time;  // seconds from the start of the motion
  T value;
};

// The value of sorted keys at `time`; before the first key it is the first value, after the
// last key the last value. T is float, Vec3 or Vec4.
template <typename T>
T SampleKeys(const std::vector<Key<T>>& keys, float time, Ease ease) {
  assert(!keys.empty());
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key<T>& k) { return t < k.time; });
  const Key<T>& b = *next;
  const Key<T>& a = *(next - 1);
  const float span = b.time - a.time;
  float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  if (ease == Ease::Smooth) f = f * f * (3.0f - 2.0f * f);
  if (ease == Ease::Step) f = 0.0f;
  return a.value + (b.value - a.value) * f;
}

}  // namespace engine
