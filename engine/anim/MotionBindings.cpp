/*
 * Connects the tracks of an animator's motions to the transforms and setters they write. Build
 * turns each track into an index into shared binding lists, so BeginState and Apply reach a target
 * by number instead of by name. BeginState has to run before Apply for a state, because it finds
 * the targets and stores the values a blend starts from. Apply then samples the tracks and writes
 * the results, mixed with those stored values while the weight is below 1.
 */
#include "engine/anim/MotionBindings.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Returns the binding for this path and property, adding one if none matches, so states that move
// the same child share its target and its warning.
int MotionBindings::TransformIndex(const std::string& path, TransformProperty property) {
  for (size_t i = 0; i < transforms_.size(); ++i)
    if (transforms_[i].property == property && transforms_[i].path == path) return static_cast<int>(i);
  transforms_.push_back({path, property, {}});
  return static_cast<int>(transforms_.size()) - 1;
}

template <typename T>
int MotionBindings::ChannelIndex(std::vector<Channel<T>>& channels, std::string_view name) {
  for (size_t i = 0; i < channels.size(); ++i)
    if (channels[i].name == name) return static_cast<int>(i);
  channels.push_back({std::string(name), {}, {}});
  return static_cast<int>(channels.size()) - 1;
}

void MotionBindings::Build(const AnimatorController& controller) {
  // floats_ and colors_ are left alone because they hold the bound setters; their channels are
  // matched by name again below.
  transforms_.clear();
  states_.clear();
  for (const AnimatorState& state : controller.States()) {
    // A state without a motion still gets an entry, which keeps states_ in step with the
    // controller's state indices.
    StateSlots& slots = states_.emplace_back();
    if (!state.motion) continue;
    for (const TransformTrack& t : state.motion->TransformTracks())
      slots.transforms.push_back(TransformIndex(t.path, t.property));
    for (const ChannelTrack<float>& t : state.motion->FloatTracks()) slots.floats.push_back(ChannelIndex(floats_, t.channel));
    for (const ChannelTrack<Vec4>& t : state.motion->ColorTracks()) slots.colors.push_back(ChannelIndex(colors_, t.channel));
  }
}

// May run before or after Build: ChannelIndex creates the channel if no track has named it yet.
// Binding again replaces both functions.
void MotionBindings::BindFloat(std::string_view channel, std::function<void(float)> set, std::function<float()> get) {
  Channel<float>& c = floats_[ChannelIndex(floats_, channel)];
  c.set = std::move(set);
  c.get = std::move(get);
}

void MotionBindings::BindColor(std::string_view channel, std::function<void(Vec4)> set, std::function<Vec4()> get) {
  Channel<Vec4>& c = colors_[ChannelIndex(colors_, channel)];
  c.set = std::move(set);
  c.get = std::move(get);
}

template <typename T>
void MotionBindings::BeginChannels(std::vector<Channel<T>>& channels, const std::vector<ChannelTrack<T>>& tracks,
                                   const std::vector<int>& slots, const SceneObject& owner,
                                   const std::string& stateName) {
  for (size_t i = 0; i < tracks.size(); ++i) {
    Channel<T>& c = channels[slots[i]];
    if (!c.set) {
      if (!c.warned)
        Log::Warning(Str("animator on \"", owner.Name(), "\": nothing is bound to \"", c.name, "\" that state \"",
                         stateName, "\" animates"));
      c.warned = true;
      continue;
    }
    // A blend starts from the target's real value if there is a getter, else from the last value
    // written here, else from the track's own value at time 0.
    c.from = c.get ? c.get() : c.written ? c.last : SampleKeys(tracks[i].keys, 0.0f, tracks[i].ease);
  }
}

void MotionBindings::BeginState(SceneObject& owner, const AnimatorState& state, int stateIndex) {
  if (!state.motion) return;
  const StateSlots& slots = states_[stateIndex];
  for (int index : slots.transforms) {
    TransformBinding& b = transforms_[index];
    // A found target is kept while its Ref holds, so the path is not searched again on every
    // entry.
    if (!b.target) {
      Transform* found = b.path.empty() ? &owner.GetTransform() : owner.GetTransform().Find(b.path);
      b.target = found ? Ref<SceneObject>(&found->Object()) : Ref<SceneObject>();
      if (!found && !b.warned) {
        Log::Warning(Str("animator on \"", owner.Name(), "\": no child \"", b.path, "\" for state \"", state.name,
                         "\" to move; its tracks are skipped"));
        // Position, rotation and scale of one path are separate bindings; marking them all gives
        // one warning for a missing child, not up to three.
        for (TransformBinding& same : transforms_) same.warned |= same.path == b.path;
      }
    }
    if (SceneObject* o = b.target.Get()) {
      const Transform& t = o->GetTransform();
      b.from = b.property == TransformProperty::Scale ? t.LocalScale() : t.LocalPosition();
      b.fromRotation = t.LocalRotation();
    }
  }
  BeginChannels(floats_, state.motion->FloatTracks(), slots.floats, owner, state.name);
  BeginChannels(colors_, state.motion->ColorTracks(), slots.colors, owner, state.name);
}

template <typename T>
void MotionBindings::ApplyChannels(std::vector<Channel<T>>& channels, const std::vector<ChannelTrack<T>>& tracks,
                                   const std::vector<int>& slots, float time, float weight) {
  for (size_t i = 0; i < tracks.size(); ++i) {
    Channel<T>& c = channels[slots[i]];
    if (!c.set) continue;
    T v = SampleKeys(tracks[i].keys, time, tracks[i].ease);
    // With from at 0.2, a sampled 1.0 and a weight of 0.25 this gives 0.2 + 0.8 * 0.25 = 0.4. The
    // blended value is what last keeps, so an interrupted blend continues from what was really
    // set.
    if (weight < 1.0f) v = c.from + (v - c.from) * weight;
    c.last = v;
    c.written = true;
    c.set(v);
  }
}

void MotionBindings::Apply(const AnimationClip& clip, int stateIndex, float time, float weight) {
  const StateSlots& slots = states_[stateIndex];
  const std::vector<TransformTrack>& tracks = clip.TransformTracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    // The slots run parallel to the clip's tracks, so clip must be the motion that Build saw for
    // stateIndex.
    const TransformBinding& b = transforms_[slots.transforms[i]];
    SceneObject* o = b.target.Get();
    if (!o) continue;
    Transform& t = o->GetTransform();
    const Vec3 v = SampleKeys(tracks[i].keys, time, tracks[i].ease);
    switch (b.property) {
      case TransformProperty::Position: t.SetLocalPosition(weight < 1.0f ? math::Lerp(b.from, v, weight) : v); break;
      case TransformProperty::Scale: t.SetLocalScale(weight < 1.0f ? math::Lerp(b.from, v, weight) : v); break;
      case TransformProperty::Rotation: {
        // Rotation keys are Euler angles sampled per component; only the blend from the remembered
        // rotation is done between quaternions.
        const Quat q = math::FromEuler(v);
        t.SetLocalRotation(weight < 1.0f ? math::Slerp(b.fromRotation, q, weight) : q);
        break;
      }
    }
  }
  ApplyChannels(floats_, clip.FloatTracks(), slots.floats, time, weight);
  ApplyChannels(colors_, clip.ColorTracks(), slots.colors, time, weight);
}

}  // namespace engine
