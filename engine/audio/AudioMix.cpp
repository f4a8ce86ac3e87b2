/*
 * Works out the factor each audio group is multiplied by. Group volumes are shared by all worlds,
 * while duck rules, duck levels and the stopped-clock flag belong to one mix. Update moves the
 * duck levels towards their targets, and Gain combines them with the group volumes, so ducking and
 * pausing take effect only through Update.
 */
#include "engine/audio/AudioMix.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<float, kAudioGroupCount>& GroupVolumes() {
  static std::array<float, kAudioGroupCount> volumes{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  return volumes;
}

// NaN and infinities take the fallback; finite values are clamped, so -0.5 becomes 0 and not the
// fallback.
float Unit(float v, float fallback) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback; }

}  // namespace

std::string_view AudioGroupName(AudioGroup group) {
  switch (group) {
    case AudioGroup::Music: return "music";
    case AudioGroup::Effects: return "effects";
    case AudioGroup::Voice: return "voice";
    case AudioGroup::Ambience: return "ambience";
    case AudioGroup::Interface: return "interface";
  }
  return "effects";
}

void AudioMix::SetGroupVolume(AudioGroup group, float volume) { GroupVolumes()[Index(group)] = Unit(volume, 1.0f); }
float AudioMix::GroupVolume(AudioGroup group) { return GroupVolumes()[Index(group)]; }

void AudioMix::DuckWhileHeard(AudioGroup trigger, AudioGroup ducked, float level, float seconds) {
  if (trigger == ducked) {
    Log::Warning(Str("the ", AudioGroupName(ducked), " group cannot duck itself"));
    return;
  }
  // The lower bound on seconds keeps the division in Update away from zero.
  rules_[Index(ducked)] = DuckRule{.active = true,
                                   .trigger = trigger,
                                   .level = Unit(level, 1.0f),
                                   .seconds = std::isfinite(seconds) ? std::max(seconds, 0.01f) : 0.6f};
}

void AudioMix::ClearDucking() {
  // Only the flag is cleared: duck_ keeps its value, and Update brings it back to 1 within 0.6
  // seconds.
  for (DuckRule& r : rules_) r.active = false;
}

void AudioMix::Update(float unscaledSeconds, const std::array<float, kAudioGroupCount>& loudestHeard,
                      bool clockStopped) {
  clockStopped_ = clockStopped;
  // One slow frame counts as at most 0.25 seconds of the ramp.
  const float dt = std::isfinite(unscaledSeconds) ? std::clamp(unscaledSeconds, 0.0f, 0.25f) : 0.0f;
  for (size_t g = 0; g < rules_.size(); ++g) {
    const DuckRule& rule = rules_[g];
    const bool ducking = rule.active && loudestHeard[Index(rule.trigger)] > kHeardThreshold;
    const float target = ducking ? rule.level : 1.0f;
    // A linear ramp from full to the duck's level in `seconds`: a small step every frame.
    const float depth = rule.active ? std::max(1.0f - rule.level, 0.05f) : 1.0f;
    // With a level of 0.2 over 0.8 seconds and dt 0.02, depth is 0.8 and step is 0.02, so the fall
    // takes 40 frames. The min and max below stop it at the target.
    const float step = depth * dt / (rule.active ? rule.seconds : 0.6f);
    float& d = duck_[g];
    d = d < target ? std::min(target, d + step) : std::max(target, d - step);
  }
}

float AudioMix::Gain(AudioGroup group, bool onGameClock) const {
  if (onGameClock && clockStopped_) return 0.0f;
  return GroupVolume(group) * duck_[Index(group)];
}

}  // namespace engine
