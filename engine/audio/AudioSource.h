#pragma once
// A sound emitter on a scene object. It plays one main clip (Play/Stop/Pause, loop, playback
// time) and any number of overlapping one-shots. It is heard from the active AudioListener:
// spatialBlend 0 is an interface sound (same level everywhere, centred), 1 is fully positional
// (panned by direction, falling off linearly from minDistance to silence at maxDistance).
//
// Clocks: a source's playback advances by the game clock times its pitch, so a 1.2 s clip at
// pitch 1 is playing for exactly 1.2 s of game time, on a device or headless alike, and a
// paused game (time scale 0) holds world sounds where they are. Interface sounds (menus, the
// pause panel, the game-over jingle) must go on while the game is paused: they set
// ignoreTimeScale and follow unscaled time instead.
//
// Mixing: the source's group takes the group's volume and ducking (AudioMix); its priority
// decides who keeps a device voice when there are too few. A sound in the interface group
// runs on the unscaled clock like one that ignores the time scale. `occlusion` is what the
// game worked out of the way between source and listener (a wall): a gain and how much of the
// treble gets through (filtered where the device can; plain playback elsewhere).
//
// Bad settings (volume outside 0..1, pitch 0 or below, max distance below min distance) are
// clamped with one warning when the source next plays or is heard.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMix.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioWorld;

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 4.0f;

  AudioClipPtr clip;
  bool playOnAwake = false;  // starts `clip` whenever the source becomes enabled and active
  bool loop = false;         // the main clip only; one-shots never loop
  bool mute = false;         // silent, but playback goes on (the radio keeps its place)
  float volume = 1.0f;
  float pitch = 1.0f;
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  bool ignoreTimeScale = false;
  AudioGroup group = AudioGroup::Effects;
  AudioPriority priority = AudioPriority::Normal;
  struct Occlusion {
    float gain = 1.0f;               // 0..1
    float highFrequencyGain = 1.0f;  // 0..1: below 1 muffles
  } occlusion;

  // Starts `clip` from the beginning (restarting it if it plays). One-shots go on.
  void Play();
  // Ends the main clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `oneShot` over whatever this source plays, at volume × volumeScale (0..1).
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

  // True while the main clip or any one-shot sounds (false while paused).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // Seconds into the main clip; 0 when it is not playing.
  float PlaybackTime() const;
  void SetPlaybackTime(float seconds);
  // The level the listener hears the main clip at last audio update (volume, fall-off, mute,
  // group, ducking, occlusion).
  float HeardVolume() const;
  // Whether this source's time follows the unscaled clock (ignoreTimeScale or the interface).
  bool OnUnscaledClock() const { return ignoreTimeScale || group == AudioGroup::Interface; }

  // Clamps the public settings into their ranges, warning once for each repair.
  void SanitizeSettings();

  void Report(ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioWorld;
  AudioWorld& System();
  bool CanPlay(const AudioClipPtr& what, const char* call) const;

  // The world's audio system outlives every component of that world.
  AudioWorld* audio_ = nullptr;
  bool paused_ = false;
};

}  // namespace engine
