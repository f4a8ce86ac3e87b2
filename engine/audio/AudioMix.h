#pragma once
// The mixing desk of the audio layer: every source belongs to one group (music, effects, voice,
// ambience, interface) whose volume the player's settings set for every world, like the master
// volume. A world's mix also ducks one group while another is heard (the chase music pushes the
// night's ambience down) and silences the world while the game clock stands still (the pause),
// keeping only what runs on the unscaled clock: the interface. Levels move by at most a small
// step a frame, so nothing clicks.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum class AudioGroup : uint8_t { Music, Effects, Voice, Ambience, Interface };
inline constexpr int kAudioGroupCount = 5;
std::string_view AudioGroupName(AudioGroup group);

// The room the listener is in, for the reverb every positional sound is heard with: the
// standard presets of OpenAL Soft's EFX where the device has them, dry playback where not.
enum class RoomReverb : uint8_t { Open, WoodenRoom, SmallWoodenRoom, StoneRoom };

// Who keeps a device voice when more sounds play than there are voices: the higher priority
// always wins; among equals the quietest one-shot goes first.
enum class AudioPriority : uint8_t { Background, Normal, High, Critical };

class AudioMix {
 public:
  // 0..1 for every world (the player's settings); 1 unless set. Bad values read as 1.
  static void SetGroupVolume(AudioGroup group, float volume);
  static float GroupVolume(AudioGroup group);

  // While any sound of `trigger` is heard above a whisper, `ducked` falls to `level` (0..1)
  // over `seconds`, and rises back as long after. One rule per ducked group; a new one replaces it.
  void DuckWhileHeard(AudioGroup trigger, AudioGroup ducked, float level, float seconds = 0.6f);
  void ClearDucking();

  // Called by the audio world once a frame with the loudest level heard of each group (before
  // this mix) and whether the game clock stands still.
  void Update(float unscaledSeconds, const std::array<float, kAudioGroupCount>& loudestHeard, bool clockStopped);

  // What the group's sounds are multiplied by now: group volume × duck. A sound on the game
  // clock is silent while it stands still.
  float Gain(AudioGroup group, bool onGameClock) const;
  // The duck's current factor alone (1: not ducked).
  float Duck(AudioGroup group) const { return duck_[Index(group)]; }
  bool ClockStopped() const { return clockStopped_; }

  // A level below this counts as not heard (a trigger fading out stops ducking).
  static constexpr float kHeardThreshold = 0.02f;

 private:
  static size_t Index(AudioGroup group) { return static_cast<size_t>(group) % kAudioGroupCount; }

  struct DuckRule {
    bool active = false;
    AudioGroup trigger = AudioGroup::Music;
    float level = 1.0f;
    float seconds = 0.6f;
  };
  std::array<DuckRule, kAudioGroupCount> rules_{};
  std::array<float, kAudioGroupCount> duck_{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  bool clockStopped_ = false;
};

}  // namespace engine
