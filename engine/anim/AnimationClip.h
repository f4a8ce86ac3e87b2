#pragma once
// A small procedural motion that content authors in code: keyframed tracks of the local
// position, rotation (Euler degrees) or scale of the animated object or of a named child
// ("Arm/Hand"), float and colour tracks that reach the interface or the renderer through
// setters bound on each Animator, and events at times. A clip is settings: build it once and
// share it (std::shared_ptr<const AnimationClip>) between the states and objects that use it.
//
//   auto swing = std::make_shared<AnimationClip>("DoorOpen");
//   swing->Rotation("Hinge", {{0.0f, {0, 0, 0}}, {0.6f, {0, 100, 0}}})
//        .AddEvent(0.6f, "Opened");
//
// Rotation keys are Euler degrees read between keys angle by angle, so 0 -> 360 about Y is a
// whole turn (a whisk spinning), which a blend between quaternions could not express.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Math.h"

namespace engine {

class Animator;

enum class TransformProperty { Position, Rotation, Scale };

struct TransformTrack {
  std::string path;  // "" for the animated object itself, else a child path "Arm/Hand"
  TransformProperty property;
  Ease ease;
  std::vector<Key<Vec3>> keys;
};

template <typename T>
struct ChannelTrack {
  std::string channel;  // the name a setter is bound under on the Animator
  Ease ease;
  std::vector<Key<T>> keys;
};

struct AnimationEvent {
  float time;
  std::string name;
  std::function<void(Animator&)> callback;  // may be empty: listeners of Animator::animationEvent still hear it
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string clipName = "", bool looping = false);

  std::string name;
  bool loop;  // a looping motion starts again at its end; a once motion holds its last pose

  // Keys may come in any order; empty tracks and keys that are not finite are refused with a warning.
  AnimationClip& Position(std::string path, std::vector<Key<Vec3>> keys, Ease ease = Ease::Smooth);
  AnimationClip& Rotation(std::string path, std::vector<Key<Vec3>> eulerDegrees, Ease ease = Ease::Smooth);
  AnimationClip& Scale(std::string path, std::vector<Key<Vec3>> keys, Ease ease = Ease::Smooth);
  AnimationClip& Float(std::string channel, std::vector<Key<float>> keys, Ease ease = Ease::Linear);
  AnimationClip& Color(std::string channel, std::vector<Key<Vec4>> keys, Ease ease = Ease::Linear);
  AnimationClip& AddEvent(float time, std::string eventName, std::function<void(Animator&)> callback = {});
  // Stretches the motion beyond its last key (a pause before it loops or ends).
  AnimationClip& SetLength(float seconds);

  // The last key or event time, or the set length if longer. 0 for a pose.
  float Length() const { return length_; }
  const std::vector<TransformTrack>& TransformTracks() const { return transformTracks_; }
  const std::vector<ChannelTrack<float>>& FloatTracks() const { return floatTracks_; }
  const std::vector<ChannelTrack<Vec4>>& ColorTracks() const { return colorTracks_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }

 private:
  AnimationClip& AddTransform(std::string path, TransformProperty property, std::vector<Key<Vec3>> keys, Ease ease);
  template <typename T>
  bool Prepare(std::vector<Key<T>>& keys, const std::string& target);
  void Extend(float time) { length_ = std::max(length_, time); }

  std::vector<TransformTrack> transformTracks_;
  std::vector<ChannelTrack<float>> floatTracks_;
  std::vector<ChannelTrack<Vec4>> colorTracks_;
  std::vector<AnimationEvent> events_;
  float length_ = 0.0f;
};

}  // namespace engine
