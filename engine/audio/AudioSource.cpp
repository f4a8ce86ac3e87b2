/*
 * Checks and repairs a source's settings, then hands playback to the AudioWorld of its world. The
 * source itself keeps the settings and the paused flag; whether it plays, its time and its heard
 * gain are asked of the AudioWorld. audio_ caches that world once System has run, and the queries
 * answer false or 0 without it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioWorld.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Writes the repaired value back, so a bad setting is reported once and not every frame.
void Repair(float& value, float lo, float hi, float fallback, const char* what, const SceneObject& object) {
  // NaN and infinities take the fallback, while a finite value goes to the nearest bound: a volume
  // of 1.5 becomes 1, a NaN max distance becomes 500.
  if (std::isfinite(value) && value >= lo && value <= hi) return;
  const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
  Log::Warning(Str("audio source on \"", object.Name(), "\": ", what, " ", value, " is out of range, using ", fixed));
  value = fixed;
}

}  // namespace

AudioWorld& AudioSource::System() {
  if (!audio_) audio_ = &AudioWorld::Of(GetWorld());
  return *audio_;
}

// Called for its side effect: it fills audio_, which the methods below test before use.
void AudioSource::OnCreate() { System(); }

void AudioSource::OnEnable() {
  // The clip is tested here so that enabling a source without one stays quiet; Play would warn.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SanitizeSettings() {
  const SceneObject& object = Object();
  Repair(volume, 0.0f, 1.0f, 1.0f, "volume", object);
  Repair(pitch, kMinPitch, kMaxPitch, 1.0f, "pitch", object);
  Repair(spatialBlend, 0.0f, 1.0f, 0.0f, "spatial blend", object);
  Repair(minDistance, 0.0f, 1e6f, 1.0f, "min distance", object);
  Repair(maxDistance, 0.0f, 1e6f, 500.0f, "max distance", object);
  Repair(occlusion.gain, 0.0f, 1.0f, 1.0f, "occlusion gain", object);
  Repair(occlusion.highFrequencyGain, 0.0f, 1.0f, 1.0f, "occlusion treble", object);
  // Comes after both distances are repaired, since a NaN in either would make this comparison
  // false. A min of 10 with a max of 5 gives a max of 10.
  if (maxDistance < minDistance) {
    Log::Warning(Str("audio source on \"", object.Name(), "\": max distance ", maxDistance, " is below min distance ",
                     minDistance, ", using ", minDistance));
    maxDistance = minDistance;
  }
}

bool AudioSource::CanPlay(const AudioClipPtr& what, const char* call) const {
  if (!Enabled() || !Object().ActiveInHierarchy() || IsDestroyPending()) {
    Log::Warning(Str(call, ": cannot play the disabled audio source on \"", Object().Name(), "\""));
    return false;
  }
  if (!what) {
    Log::Warning(Str(call, ": the audio source on \"", Object().Name(), "\" has no clip to play"));
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip, "Play")) return;
  SanitizeSettings();
  // Starting the main clip ends a pause; PlayOneShot leaves the flag as it is.
  paused_ = false;
  System().StartMain(*this);
}

void AudioSource::Stop() {
  paused_ = false;
  // Uses audio_ and not System(), so a stop during disable or destroy does not look up or make an
  // audio world.
  if (audio_) audio_->StopAll(*this);
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay(oneShot, "PlayOneShot")) return;
  // volumeScale is a local copy, so the repair does not reach the caller's value.
  Repair(volumeScale, 0.0f, 1.0f, 1.0f, "one-shot volume", Object());
  SanitizeSettings();
  System().StartOneShot(*this, oneShot, volumeScale);
}

bool AudioSource::IsPlaying() const { return audio_ && audio_->IsPlaying(*this); }

float AudioSource::PlaybackTime() const {
  if (!audio_) return 0.0f;
  const auto* voice = audio_->MainVoice(*this);
  return voice ? voice->time : 0.0f;
}

void AudioSource::SetPlaybackTime(float seconds) {
  if (!std::isfinite(seconds)) {
    Log::Warning(Str("audio source on \"", Object().Name(), "\": playback time ", seconds, " ignored"));
    return;
  }
  if (audio_) audio_->Seek(*this, seconds);
}

float AudioSource::HeardVolume() const {
  if (!audio_) return 0.0f;
  // Without a main voice the answer is 0, whatever one-shots are playing.
  const auto* voice = audio_->MainVoice(*this);
  return voice ? voice->gain : 0.0f;
}

void AudioSource::Report(ReportFields& fields) const {
  fields.Set("clip", clip ? std::string_view(clip->Name()) : std::string_view());
  fields.Set("playing", IsPlaying());
  fields.Set("mute", mute);
  fields.Set("volume", volume);
  fields.Set("group", AudioGroupName(group));
}

}  // namespace engine
