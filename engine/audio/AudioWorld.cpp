#include "engine/audio/AudioWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

AudioSettings& DefaultsStore() {
  static AudioSettings settings;
  return settings;
}

// Linear fall-off: full level up to minDistance, silent from maxDistance on.
float LinearFalloff(float distance, float minDistance, float maxDistance) {
  if (distance <= minDistance) return 1.0f;
  if (distance >= maxDistance) return 0.0f;
  return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

}  // namespace

AudioWorld::AudioWorld(const AudioSettings& settings) : settings_(settings) {
  if (settings_.maxVoices < 1) {
    Log::Warning(Str("an audio world needs at least one voice, not ", settings_.maxVoices));
    settings_.maxVoices = 1;
  }
  int slots = settings_.maxVoices;
  if (settings_.device != AudioDevice::Null) {
    const auto kind = settings_.device == AudioDevice::Loopback ? OpenAlDevice::Kind::Loopback
                                                                : OpenAlDevice::Kind::System;
    output_ = OpenAlDevice::Open(kind, settings_.maxVoices, settings_.loopbackSampleRate);
    if (output_) {
      device_ = settings_.device;
      slots = output_->SlotCount();
    }
  }
  for (int i = slots - 1; i >= 0; --i) freeSlots_.push_back(i);
}

AudioWorld::~AudioWorld() = default;

AudioWorld& AudioWorld::Of(World& world) {
  if (AudioWorld* existing = world.GetSystem<AudioWorld>()) return *existing;
  return world.AddSystem<AudioWorld>(DefaultSettings());
}

void AudioWorld::SetDefaultSettings(const AudioSettings& settings) { DefaultsStore() = settings; }
const AudioSettings& AudioWorld::DefaultSettings() { return DefaultsStore(); }

namespace {
float& MasterVolumeStore() {
  static float volume = 1.0f;
  return volume;
}
}  // namespace

void AudioWorld::SetMasterVolume(float volume) { MasterVolumeStore() = std::isfinite(volume) ? math::Clamp01(volume) : 1.0f; }
float AudioWorld::MasterVolume() { return MasterVolumeStore(); }

int AudioWorld::ActiveVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.slot >= 0 && !v.finished; }));
}

const std::vector<float>& AudioWorld::RenderedSamples() const {
  static const std::vector<float> kNothing;
  return output_ ? output_->Rendered() : kNothing;
}

void AudioWorld::ClearRendered() {
  if (output_) output_->ClearRendered();
}

// ---------------------------------------------------------------- calls of the components

void AudioWorld::StartMain(AudioSource& source) {
  Voice* voice = MainVoice(source);
  if (!voice) {
    voices_.push_back(Voice{});
    voice = &voices_.back();
    voice->source = Ref<AudioSource>(&source);
    voice->owner = &source;
    voice->main = true;
  }
  voice->clip = source.clip;
  voice->time = 0.0f;
  voice->serial = nextSerial_++;
  voice->fresh = voice->needsStart = true;
  voice->finished = voice->ended = false;
}

void AudioWorld::StartOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
  Voice voice;
  voice.source = Ref<AudioSource>(&source);
  voice.owner = &source;
  voice.clip = clip;
  voice.volumeScale = volumeScale;
  voice.serial = nextSerial_++;
  voices_.push_back(std::move(voice));
}

void AudioWorld::StopAll(const AudioSource& source) {
  for (Voice& v : voices_)
    if (v.owner == &source) v.finished = true;
}

bool AudioWorld::IsPlaying(const AudioSource& source) const {
  if (source.paused_) return false;
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.owner == &source && !v.finished && !v.ended; });
}

const AudioWorld::Voice* AudioWorld::MainVoice(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.owner == &source && v.main && !v.finished && !v.ended) return &v;
  return nullptr;
}

AudioWorld::Voice* AudioWorld::MainVoice(const AudioSource& source) {
  return const_cast<Voice*>(std::as_const(*this).MainVoice(source));
}

void AudioWorld::Seek(const AudioSource& source, float seconds) {
  Voice* voice = MainVoice(source);
  if (!voice) return;
  voice->time = std::clamp(seconds, 0.0f, voice->clip->Length());
  voice->needsStart = true;
}

void AudioWorld::ListenerEnabled(AudioListener& listener, bool enabled) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
  if (enabled) listeners_.push_back(Ref<AudioListener>(&listener));
}

AudioListener* AudioWorld::ActiveListener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->Get(); l && l->IsActiveAndEnabled()) return l;
  return nullptr;
}

void AudioWorld::KeepUntilSilent(AudioSource& source) { temporaries_.push_back(Ref<AudioSource>(&source)); }

// ---------------------------------------------------------------- the update

void AudioWorld::OnAfterLateUpdate(World& world) {
  // Stopped voices fall silent at once; those that ran out are still heard to their end below.
  for (Voice& v : voices_)
    if (!v.source) v.finished = true;
  EraseFinished();

  const AudioListener* listener = ActiveListener();
  if (!listener && !voices_.empty() && !warnedNoListener_) {
    Log::Warning("no audio listener is enabled: every sound is silent until one is");
    warnedNoListener_ = true;
  }
  if (listener) warnedNoListener_ = false;

  for (Voice& v : voices_) {
    AudioSource& source = *v.source;
    source.SanitizeSettings();
    Advance(v, source);
    Hear(v, source, listener);
  }
  if (output_) {
    for (Voice& v : voices_)
      if (v.slot >= 0 && !v.needsStart) output_->Update(v.slot, v.gain, v.direction, v.rate, v.main && v.source->loop);
    output_->Render(Time::UnscaledDeltaTime());
  }
  for (Voice& v : voices_)
    if (v.ended) v.finished = true;
  EraseFinished();

  AssignSlots();
  for (Voice& v : voices_) {
    if (v.slot >= 0 && v.needsStart && output_) {
      output_->Start(v.slot, v.clip, v.time);
      output_->Update(v.slot, v.gain, v.direction, v.rate, v.main && v.source->loop);
    }
    if (v.slot >= 0) v.needsStart = false;
    v.fresh = false;
  }
  EraseFinished();
  DestroySilentTemporaries(world);
}

void AudioWorld::Advance(Voice& voice, const AudioSource& source) const {
  const float clock = source.ignoreTimeScale ? 1.0f : Time::TimeScale();
  voice.rate = source.paused_ ? 0.0f : source.pitch * std::max(clock, 0.0f);
  if (voice.fresh) return;  // started this frame: it sounds from now on
  voice.time += Time::UnscaledDeltaTime() * voice.rate;
  const float length = voice.clip->Length();
  if (voice.time < length) return;
  if (voice.main && source.loop) {
    voice.time = std::fmod(voice.time, length);
  } else {
    voice.time = length;
    voice.ended = true;
  }
}

void AudioWorld::Hear(Voice& voice, const AudioSource& source, const AudioListener* listener) const {
  if (!listener) {
    voice.gain = 0.0f;
    voice.direction = Vec3(0.0f);
    return;
  }
  const Transform& ears = listener->GetTransform();
  const Vec3 local = glm::inverse(ears.Rotation()) * (source.GetTransform().Position() - ears.Position());
  const float distance = glm::length(local);
  const float blend = source.spatialBlend;
  const float falloff = LinearFalloff(distance, source.minDistance, source.maxDistance);
  voice.gain = (source.mute ? 0.0f : source.volume * voice.volumeScale * MasterVolume()) *
               math::Lerp(1.0f, falloff, blend);
  // Blending the direction towards straight ahead narrows the panning with the blend; a
  // source on the listener (or blend 0) is centred.
  const Vec3 toward = distance > 1e-4f ? local / distance : Vec3(0.0f);
  voice.direction = math::Lerp(math::kForward, toward, blend) * (blend > 0.0f ? 1.0f : 0.0f);
}

// Voices without a device slot take a free one; when none is free a main clip takes the slot
// of the quietest (then oldest) one-shot, and a one-shot does so only when it is not itself
// the quietest. What loses is dropped; a main clip that finds nothing waits unheard, its time
// running, until a slot frees.
void AudioWorld::AssignSlots() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.slot >= 0 || v.finished) continue;
    if (freeSlots_.empty()) {
      Voice* weakest = WeakestHeardOneShot();
      const bool take = weakest && (v.main || weakest->gain <= v.gain + 1e-4f);
      if (!take && v.main) continue;
      if (!warnedDropping_) {
        Log::Warning(Str("more than ", settings_.maxVoices, " sounds at once: the quietest one-shots are dropped"));
        warnedDropping_ = true;
      }
      if (!take) {
        v.finished = true;
        continue;
      }
      weakest->finished = true;
      ReleaseSlot(*weakest);
    }
    v.slot = freeSlots_.back();
    freeSlots_.pop_back();
    v.needsStart = true;
  }
}

AudioWorld::Voice* AudioWorld::WeakestHeardOneShot() {
  Voice* weakest = nullptr;
  for (Voice& v : voices_) {
    if (v.main || v.slot < 0 || v.finished) continue;
    if (!weakest || v.gain < weakest->gain - 1e-4f ||
        (v.gain <= weakest->gain + 1e-4f && v.serial < weakest->serial))
      weakest = &v;
  }
  return weakest;
}

void AudioWorld::ReleaseSlot(Voice& voice) {
  if (voice.slot < 0) return;
  if (output_) output_->Stop(voice.slot);
  freeSlots_.push_back(voice.slot);
  voice.slot = -1;
}

void AudioWorld::EraseFinished() {
  for (Voice& v : voices_)
    if (v.finished) ReleaseSlot(v);
  std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void AudioWorld::DestroySilentTemporaries(World& world) {
  std::erase_if(temporaries_, [&](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.Get();
    if (!source) return true;
    if (IsPlaying(*source) || source->IsPaused()) return false;
    world.Destroy(source->Object());
    return true;
  });
}

}  // namespace engine
