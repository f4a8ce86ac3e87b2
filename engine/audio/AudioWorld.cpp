/*
 * Keeps every voice of a world in one list and brings it up to date once a frame. Calls from the
 * components add voices or set flags and times on them; OnAfterLateUpdate does the rest in a fixed
 * order: drop stopped voices, advance time, work out gain and direction, feed and render the
 * device, release what ran out, then hand out slots and start newcomers. A slot number is either
 * in freeSlots_ or held by one voice, so a voice must give its slot back before it is erased. The
 * same bookkeeping runs without a device.
 */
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
  // With both distances equal, one of the two returns takes every finite distance, so the division
  // by zero is not reached. From 1 to 5, a distance of 2 gives 1 - 1/4 = 0.75.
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
    output_ = OpenAlDevice::Open(kind, settings_.maxVoices, settings_.loopbackSampleRate, settings_.effects);
    // If nothing opens, device_ stays Null and the slot count stays at maxVoices, so voices still
    // compete for slots. A device that opens may grant fewer than asked for.
    if (output_) {
      device_ = settings_.device;
      slots = output_->SlotCount();
    }
  }
  // Filled downwards because slots are taken from the back: slot 0 goes out first.
  for (int i = slots - 1; i >= 0; --i) freeSlots_.push_back(i);
  // A reservation, not a limit: the list can grow past it and move, so no Voice pointer may be
  // kept across a start.
  voices_.reserve(static_cast<std::size_t>(2 * settings_.maxVoices));  // what sounds and what waits
}

// Defined here because the unique_ptr needs the complete OpenAlDevice type, which the header only
// forward-declares.
AudioWorld::~AudioWorld() = default;

AudioWorld& AudioWorld::Of(World& world) {
  if (AudioWorld* existing = world.GetSystem<AudioWorld>()) return *existing;
  return world.AddSystem<AudioWorld>(DefaultSettings());
}

// A world that already has its audio system keeps the copy it was built with; only systems made
// later see the change.
void AudioWorld::SetDefaultSettings(const AudioSettings& settings) { DefaultsStore() = settings; }
const AudioSettings& AudioWorld::DefaultSettings() { return DefaultsStore(); }

namespace {
float& MasterVolumeStore() {
  static float volume = 1.0f;
  return volume;
}
}  // namespace

// A NaN or infinite volume becomes 1 instead of spreading into the gains.
void AudioWorld::SetMasterVolume(float volume) { MasterVolumeStore() = std::isfinite(volume) ? math::Clamp01(volume) : 1.0f; }
float AudioWorld::MasterVolume() { return MasterVolumeStore(); }

// Counts voices that hold a slot, including paused ones and those at gain 0.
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

void AudioWorld::SetRoom(RoomReverb room) {
  room_ = room;
  if (output_) output_->SetRoom(room);
}

bool AudioWorld::HasRoomEffects() const { return output_ && output_->HasEffects(); }
float AudioWorld::RoomLevel() const { return output_ ? output_->RoomLevel() : 0.0f; }

// ---------------------------------------------------------------- calls of the components

void AudioWorld::StartMain(AudioSource& source) {
  // A clip that is still playing is restarted in its own voice and keeps its slot. A stopped voice
  // is not found here, so Play after Stop in one frame adds a second voice while the first awaits
  // release.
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
  // The new serial makes a restarted clip count as the youngest among equals.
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
  // Only marks the voices; their slots are released at the next update. The owner pointer is
  // compared, never dereferenced.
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
  // Seeking to 5 s in a 3 s clip lands on 3 s, where the next Advance ends the clip or wraps it if
  // it loops.
  voice->time = std::clamp(seconds, 0.0f, voice->clip->Length());
  voice->needsStart = true;
}

void AudioWorld::ListenerEnabled(AudioListener& listener, bool enabled) {
  // Removing the listener first avoids duplicates and moves one that is enabled again to the end,
  // where ActiveListener looks first.
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
  if (enabled) listeners_.push_back(Ref<AudioListener>(&listener));
}

AudioListener* AudioWorld::ActiveListener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->Get(); l && l->IsActiveAndEnabled()) return l;
  return nullptr;
}

// The source should already be playing: the next update destroys its object if it is neither
// playing nor paused.
void AudioWorld::KeepUntilSilent(AudioSource& source) { temporaries_.push_back(Ref<AudioSource>(&source)); }

// ---------------------------------------------------------------- the update

void AudioWorld::OnAfterLateUpdate(World& world) {
  // Stopped voices fall silent at once; those that ran out are still heard to their end below.
  for (Voice& v : voices_)
    if (!v.source) v.finished = true;
  // Must come before the loop below, which dereferences each voice's source unchecked.
  EraseFinished();

  const AudioListener* listener = ActiveListener();
  if (!listener && !voices_.empty() && !warnedNoListener_) {
    Log::Warning("no audio listener is enabled: every sound is silent until one is");
    warnedNoListener_ = true;
  }
  if (listener) warnedNoListener_ = false;

  // The ducking follows what was heard at the last update; the loudest levels start afresh.
  mix_.Update(Time::UnscaledDeltaTime(), loudest_, Time::TimeScale() <= 0.0f);
  loudest_.fill(0.0f);
  for (Voice& v : voices_) {
    AudioSource& source = *v.source;
    // Advance and Hear rely on the repaired pitch and distances.
    source.SanitizeSettings();
    Advance(v, source);
    Hear(v, source, listener);
  }
  // Voices waiting for a (re)start are skipped until their slot has been given the right clip and
  // position. The others get this frame's levels before the render.
  if (output_) {
    for (Voice& v : voices_)
      if (v.slot >= 0 && !v.needsStart) Output(v);
    output_->Render(Time::UnscaledDeltaTime());
  }
  // Ended voices held their slots through the render; releasing them now lets AssignSlots reuse
  // those slots in the same update.
  for (Voice& v : voices_)
    if (v.ended) v.finished = true;
  EraseFinished();

  AssignSlots();
  for (Voice& v : voices_) {
    if (v.slot >= 0 && v.needsStart && output_) {
      output_->Start(v.slot, v.clip, v.time);
      // Start leaves the slot held; this sets its level and direction and sets it playing.
      Output(v);
    }
    if (v.slot >= 0) v.needsStart = false;
    v.fresh = false;
  }
  // Clears the one-shots that AssignSlots dropped or pushed out.
  EraseFinished();
  DestroySilentTemporaries(world);
}

void AudioWorld::Output(const Voice& v) {
  // Callers must have checked that there is a device and that the voice holds a slot.
  output_->Update(v.slot, OpenAlDevice::SlotMix{.gain = v.gain,
                                                .direction = v.direction,
                                                .rate = v.rate,
                                                .loop = v.main && v.source->loop,
                                                .highFrequencyGain = v.highGain,
                                                .roomSend = v.roomSend});
}

void AudioWorld::Advance(Voice& voice, const AudioSource& source) const {
  const float clock = source.OnUnscaledClock() ? 1.0f : Time::TimeScale();
  // Pitch 2 at time scale 0.5 gives rate 1. It is set before the fresh check because a new voice
  // passes it to the device in this same update.
  voice.rate = source.paused_ ? 0.0f : source.pitch * std::max(clock, 0.0f);
  if (voice.fresh) return;  // started this frame: it sounds from now on
  voice.time += Time::UnscaledDeltaTime() * voice.rate;
  const float length = voice.clip->Length();
  if (voice.time < length) return;
  if (voice.main && source.loop) {
    // The overshoot is kept: 1.25 s in a 1.2 s loop continues at 0.05 s.
    voice.time = std::fmod(voice.time, length);
  } else {
    voice.time = length;
    voice.ended = true;
  }
}

void AudioWorld::Hear(Voice& voice, const AudioSource& source, const AudioListener* listener) {
  voice.priority = source.priority;
  voice.highGain = source.occlusion.highFrequencyGain;
  // The interface is not in the room: only positional sounds reach its reverb.
  voice.roomSend = source.group == AudioGroup::Interface ? 0.0f : source.spatialBlend;
  // Without a listener the voice leaves loudest_ untouched, though its time has already advanced.
  if (!listener) {
    voice.gain = 0.0f;
    voice.direction = Vec3(0.0f);
    return;
  }
  const Transform& ears = listener->GetTransform();
  // Turns the offset into the listener's own axes; rotation keeps its length, so the same vector
  // gives the distance.
  const Vec3 local = glm::inverse(ears.Rotation()) * (source.GetTransform().Position() - ears.Position());
  const float distance = glm::length(local);
  const float blend = source.spatialBlend;
  const float falloff = LinearFalloff(distance, source.minDistance, source.maxDistance);
  // At volume 0.8, blend 0.5 and fall-off 0.5, with the other factors at 1, this is 0.8 × 0.75 =
  // 0.6.
  const float heard = (source.mute ? 0.0f : source.volume * voice.volumeScale * MasterVolume()) *
                      math::Lerp(1.0f, falloff, blend) * source.occlusion.gain;
  float& loudest = loudest_[static_cast<size_t>(source.group) % kAudioGroupCount];
  loudest = std::max(loudest, heard * AudioMix::GroupVolume(source.group));
  voice.gain = heard * mix_.Gain(source.group, !source.OnUnscaledClock());
  // Blending the direction towards straight ahead narrows the panning with the blend; a
  // source on the listener (or blend 0) is centred.
  const Vec3 toward = distance > 1e-4f ? local / distance : Vec3(0.0f);
  voice.direction = math::Lerp(math::kForward, toward, blend) * (blend > 0.0f ? 1.0f : 0.0f);
}

// Voices without a device slot take a free one, the most important first. When none is free
// a voice takes the slot of the weakest slotted one if that one has a lower priority; among
// equals a main clip takes a one-shot's slot, and a one-shot does so only when it is not itself
// the quieter. A one-shot that loses is dropped; a main clip that loses (or is pushed out) waits
// unheard, its time running, until a slot frees. So a burst of low sounds never silences a
// critical one (the monster's steps, the scream).
void AudioWorld::AssignSlots() {
  // The passes set flags and move slots but never add or erase voices, so references into the list
  // stay valid.
  for (int p = static_cast<int>(AudioPriority::Critical); p >= 0; --p)
    for (Voice& v : voices_)
      if (v.slot < 0 && !v.finished && static_cast<int>(v.priority) == p) AssignSlot(v);
}

void AudioWorld::AssignSlot(Voice& v) {
  if (freeSlots_.empty()) {
    Voice* weakest = WeakestSlotted();
    bool take = false;
    // The small tolerance lets a newcomer of equal gain win, so a repeated identical one-shot
    // replaces the oldest.
    if (weakest && weakest->priority < v.priority) take = true;
    else if (weakest && weakest->priority == v.priority && !weakest->main)
      take = v.main || weakest->gain <= v.gain + 1e-4f;
    // The main clip keeps slot -1 and tries again at each update.
    if (!take && v.main) return;
    if (!warnedDropping_) {
      Log::Warning(Str("more than ", settings_.maxVoices, " sounds at once: the least important are dropped"));
      warnedDropping_ = true;
    }
    if (!take) {
      v.finished = true;
      return;
    }
    if (!weakest->main) weakest->finished = true;
    // The released slot goes to the back of freeSlots_, so the newcomer takes exactly this one
    // below.
    ReleaseSlot(*weakest);
    weakest->needsStart = true;
  }
  v.slot = freeSlots_.back();
  freeSlots_.pop_back();
  v.needsStart = true;
}

AudioWorld::Voice* AudioWorld::WeakestSlotted() {
  // Gains within 1e-4 count as equal and fall through to age. That is not a strict ordering, so it
  // suits this linear scan but not std::sort.
  const auto weaker = [](const Voice& a, const Voice& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    if (a.main != b.main) return !a.main;
    if (a.gain < b.gain - 1e-4f) return true;
    if (a.gain > b.gain + 1e-4f) return false;
    return a.serial < b.serial;
  };
  Voice* weakest = nullptr;
  for (Voice& v : voices_) {
    if (v.slot < 0 || v.finished) continue;
    if (!weakest || weaker(v, *weakest)) weakest = &v;
  }
  return weakest;
}

void AudioWorld::ReleaseSlot(Voice& voice) {
  // Makes a second release harmless, as when a pushed-out one-shot reaches EraseFinished.
  if (voice.slot < 0) return;
  if (output_) output_->Stop(voice.slot);
  freeSlots_.push_back(voice.slot);
  voice.slot = -1;
}

void AudioWorld::EraseFinished() {
  // Slots go back first; erasing a voice that still held one would lose it for good.
  for (Voice& v : voices_)
    if (v.finished) ReleaseSlot(v);
  std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void AudioWorld::DestroySilentTemporaries(World& world) {
  std::erase_if(temporaries_, [&](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.Get();
    if (!source) return true;
    // IsPlaying is false for a paused source, so pausing is checked separately to keep it alive. A
    // main clip waiting for a slot counts as playing.
    if (IsPlaying(*source) || source->IsPaused()) return false;
    world.Destroy(source->Object());
    return true;
  });
}

}  // namespace engine
