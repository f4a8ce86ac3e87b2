#pragma once
// The audio system of a world: every playing voice (a source's main clip or one of its
// one-shots), its playback time on the game clock, what the listener hears of it, and the
// output device. Updated once a frame after OnLateUpdate, when every object has moved.
//
// Devices: System opens the machine's sound device (the windowed game; silence with one
// warning when none opens), Loopback renders into memory (tests, benchmarks), Null has no
// output at all (--headless). Playing state and time are the same in all three.
// The mix (AudioMix) is applied here, so levels are the same headless; the room's reverb and
// muffling need the device's effects extension and are left out without it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMix.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioSource;
class AudioListener;
class OpenAlDevice;
class World;

enum class AudioDevice { Null, Loopback, System };

struct AudioSettings {
  AudioDevice device = AudioDevice::Null;
  int maxVoices = 64;  // heard at once; beyond it the least important are dropped (AssignSlots)
  int loopbackSampleRate = 48000;
  bool effects = true;  // use the device's effects extension where it has one
};

class AudioWorld : public WorldSystem {
 public:
  explicit AudioWorld(const AudioSettings& settings = DefaultSettings());
  ~AudioWorld() override;
  int Order() const override { return SystemOrder::kAudio; }

  // The world's audio system, made with the default settings when it has none yet.
  static AudioWorld& Of(World& world);
  // What Of() uses when it has to make the system (Null unless the game chose a device).
  static void SetDefaultSettings(const AudioSettings& settings);
  static const AudioSettings& DefaultSettings();
  // Scales everything every world hears, 0..1 (the player's sound volume; 1 unless set).
  static void SetMasterVolume(float volume);
  static float MasterVolume();

  // The device actually in use (System falls back to Null when no device opens).
  AudioDevice Device() const { return device_; }
  const AudioSettings& Settings() const { return settings_; }
  int ActiveVoiceCount() const;

  // Loopback only: what the device rendered since the last clear, interleaved stereo floats
  // (left, right) at LoopbackSampleRate().
  const std::vector<float>& RenderedSamples() const;
  void ClearRendered();
  int LoopbackSampleRate() const { return settings_.loopbackSampleRate; }

  AudioListener* ActiveListener() const;

  AudioMix& Mix() { return mix_; }
  const AudioMix& Mix() const { return mix_; }
  // The room the listener is in; the reverb fades over to it. Dry where the device has no effects.
  void SetRoom(RoomReverb room);
  RoomReverb Room() const { return room_; }
  bool HasRoomEffects() const;
  // How loud the room's reverb is now, 0..1 (0 without effects).
  float RoomLevel() const;

  void OnAfterLateUpdate(World& world) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  friend class Audio;

  struct Voice {
    Ref<AudioSource> source;
    const AudioSource* owner = nullptr;  // identity of the source, also after it is gone
    AudioClipPtr clip;
    bool main = false;
    float time = 0.0f;
    float volumeScale = 1.0f;
    uint64_t serial = 0;  // start order: the oldest is dropped first among equals
    int slot = -1;        // output voice on the device; -1 while unheard
    bool fresh = true;       // started since the last update: its time runs from the next one on
    bool needsStart = true;  // the device must (re)start it at `time`
    bool finished = false;   // stopped, dropped or its source gone: released at the next update
    bool ended = false;      // reached its end this update: heard to the end, then released
    float gain = 0.0f;
    float rate = 0.0f;       // clip seconds per second of output; 0 while held
    Vec3 direction{0.0f};
    float highGain = 1.0f;   // treble let through (occlusion)
    float roomSend = 0.0f;   // share into the room's reverb
    AudioPriority priority = AudioPriority::Normal;
  };

  // Calls of AudioSource.
  void StartMain(AudioSource& source);
  void StartOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale);
  void StopAll(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  const Voice* MainVoice(const AudioSource& source) const;
  Voice* MainVoice(const AudioSource& source);
  void Seek(const AudioSource& source, float seconds);
  void ListenerEnabled(AudioListener& listener, bool enabled);
  void KeepUntilSilent(AudioSource& source);

  void Advance(Voice& voice, const AudioSource& source) const;
  void Hear(Voice& voice, const AudioSource& source, const AudioListener* listener);
  void AssignSlots();
  void AssignSlot(Voice& voice);
  // The slotted voice that loses first: lowest priority, one-shots before main clips, quietest, oldest.
  Voice* WeakestSlotted();
  void Output(const Voice& voice);
  void ReleaseSlot(Voice& voice);
  void EraseFinished();
  void DestroySilentTemporaries(World& world);

  AudioSettings settings_;
  AudioDevice device_ = AudioDevice::Null;
  std::unique_ptr<OpenAlDevice> output_;
  std::vector<Voice> voices_;
  std::vector<int> freeSlots_;
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<Ref<AudioSource>> temporaries_;
  AudioMix mix_;
  std::array<float, kAudioGroupCount> loudest_{};  // per group, last update, before the mix
  RoomReverb room_ = RoomReverb::Open;
  uint64_t nextSerial_ = 1;
  bool warnedNoListener_ = false;
  bool warnedDropping_ = false;
};

}  // namespace engine
