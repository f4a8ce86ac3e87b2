#pragma once
// Where the tracks of one Animator's motions write: the transforms of its object and named
// children, and the float and colour setters that content binds (interface opacity, a
// material's colour). Targets are looked up when a state is entered, so a child made or
// replaced later is found on the next entry; a child that does not exist is warned about once
// and its track is skipped. Tracks write only what they animate: a value the new state does
// not animate keeps what it was last given.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

class MotionBindings {
 public:
  // Maps every state's tracks to bindings. Setters bound before stay bound.
  void Build(const AnimatorController& controller);
  // `get` is optional: it lets a blend start from the value the target really has.
  void BindFloat(std::string_view channel, std::function<void(float)> set, std::function<float()> get);
  void BindColor(std::string_view channel, std::function<void(Vec4)> set, std::function<Vec4()> get);

  // Finds the targets of the state's motion under `owner` and remembers their present values,
  // which a blend into the state starts from.
  void BeginState(SceneObject& owner, const AnimatorState& state, int stateIndex);
  // Writes the motion at `time` (seconds into it), blended from the remembered values by `weight` (0..1).
  void Apply(const AnimationClip& clip, int stateIndex, float time, float weight);

 private:
  struct TransformBinding {
    std::string path;
    TransformProperty property;
    Ref<SceneObject> target;
    bool warned = false;
    Vec3 from{0.0f};
    Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  template <typename T>
  struct Channel {
    std::string name;
    std::function<void(T)> set;
    std::function<T()> get;
    T last{};
    T from{};
    bool written = false;
    bool warned = false;
  };
  struct StateSlots {
    std::vector<int> transforms, floats, colors;  // one binding per track, in track order
  };

  int TransformIndex(const std::string& path, TransformProperty property);
  template <typename T>
  static int ChannelIndex(std::vector<Channel<T>>& channels, std::string_view name);
  template <typename T>
  static void BeginChannels(std::vector<Channel<T>>& channels, const std::vector<ChannelTrack<T>>& tracks,
                            const std::vector<int>& slots, const SceneObject& owner, const std::string& stateName);
  template <typename T>
  static void ApplyChannels(std::vector<Channel<T>>& channels, const std::vector<ChannelTrack<T>>& tracks,
                            const std::vector<int>& slots, float time, float weight);

  std::vector<TransformBinding> transforms_;
  std::vector<Channel<float>> floats_;
  std::vector<Channel<Vec4>> colors_;
  std::vector<StateSlots> states_;
};

}  // namespace engine
