#pragma once
// Every key the game keeps in the preference store: its kind, the value a reader falls back to
// when it is absent, and the values it may hold. The command line refuses any other key.
#include <cstdint>
#include <limits>
#include <string_view>

namespace game::PrefKeys {

// int 0/1, written by a toggle; the run timer counts in the level only when 1.
inline constexpr const char* kTimerEnabled = "TimerEnabled";
// int 0/1, written by a toggle; the movement stick floats under the finger when 1.
inline constexpr const char* kStickJoystick = "StickJoystick";
// int 0/1, written by a toggle and cleared when the digging task is done; task 0 shows after the intro when 1.
inline constexpr const char* kTutorialEnabled = "TutorialEnabled";
// float, 0.5 to 2.0; the look pad repairs a 0 to 1.75.
inline constexpr const char* kLookSens = "LookSens";
// int 0/1, set at a win; the menu shows its congratulations once and clears it.
inline constexpr const char* kGameWon = "GameWon";
// int, number of wins.
inline constexpr const char* kAllWons = "AllWons";
// float seconds, the last and the best finished run.
inline constexpr const char* kLastRunTime = "LastRunTime";
inline constexpr const char* kBestRunTime = "BestRunTime";
// int, menu starts; and 0/1, whether the rating prompt was closed or the review flow shown.
inline constexpr const char* kOpenCount = "OpenCount";
inline constexpr const char* kRatedOrClosed = "RatedOrClosed";
// int 1 Easy, 2 Medium, 3 Hard; the monster takes it at the level's start.
inline constexpr const char* kDifficulty = "Difficulty";
// int, what the desktop's house advertisements do: 0 no fill, 1 serve, 2 fail when shown, 3 expire.
inline constexpr const char* kAdFill = "AdFill";
// int 0/1, whether a line at the bottom of the screen names the monster's sounds (default 1).
inline constexpr const char* kCaptions = "Captions";
// int 0/1, whether the diagnostics overlay shows from the start (F3 flips it on the desktop).
inline constexpr const char* kPerfOverlay = "PerfOverlay";
// int 0/1, whether the testers' objects stand in a corner of the level (default 0).
inline constexpr const char* kTestObjects = "TestObjects";

// int 0/1, written by a toggle of the menu's settings; the desktop window fills the screen when 1.
inline constexpr const char* kFullscreen = "Fullscreen";
// float 0..1, the sound volume of the menu's settings; everything heard is scaled by it.
inline constexpr const char* kSoundVolume = "SoundVolume";
// int 0 English, 1 Turkish, the language of the menu's settings; the system's locale when absent.
inline constexpr const char* kLanguage = "Language";
// float 0..1 each, the level of one group of sounds under the sound volume (1 when absent): the
// chase music, the effects, the voices (the creature's, people's), the night's ambience and the
// menus' sounds. No row of the settings writes them yet: the preference file and --pref do.
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
inline constexpr const char* kVoiceVolume = "VoiceVolume";
inline constexpr const char* kAmbienceVolume = "AmbienceVolume";
inline constexpr const char* kInterfaceVolume = "InterfaceVolume";

// The look sensitivity both readers fall back to.
inline constexpr float kDefaultLookSens = 1.75f;
// The monster's difficulty when none is stored: Medium.
inline constexpr int kDefaultDifficulty = 2;

enum class Kind { Int, Float };

struct Key {
  std::string_view name;
  Kind kind;
  double fallback;  // what the game's own reader uses when the key is absent
  double min;
  double max;
  bool Allows(double value) const { return value >= min && value <= max; }
};

inline constexpr double kMaxCount = std::numeric_limits<int32_t>::max();
inline constexpr double kMaxSeconds = std::numeric_limits<float>::max();

inline constexpr Key kAll[] = {
    {kTimerEnabled, Kind::Int, 0, 0, 1},
    {kStickJoystick, Kind::Int, 0, 0, 1},
    {kTutorialEnabled, Kind::Int, 0, 0, 1},
    {kLookSens, Kind::Float, kDefaultLookSens, 0.5, 2.0},
    {kGameWon, Kind::Int, 0, 0, 1},
    {kAllWons, Kind::Int, 0, 0, kMaxCount},
    {kLastRunTime, Kind::Float, 0, 0, kMaxSeconds},
    // The status manager starts from the largest float, so any finished run beats it.
    {kBestRunTime, Kind::Float, kMaxSeconds, 0, kMaxSeconds},
    {kOpenCount, Kind::Int, 0, 0, kMaxCount},
    {kRatedOrClosed, Kind::Int, 0, 0, 1},
    {kDifficulty, Kind::Int, kDefaultDifficulty, 1, 3},
    {kAdFill, Kind::Int, 1, 0, 3},
    {kPerfOverlay, Kind::Int, 1, 0, 1},
    {kTestObjects, Kind::Int, 0, 0, 1},
    {kCaptions, Kind::Int, 1, 0, 1},
    {kFullscreen, Kind::Int, 0, 0, 1},
    {kSoundVolume, Kind::Float, 1, 0, 1},
    {kLanguage, Kind::Int, 0, 0, 1},
    {kMusicVolume, Kind::Float, 1, 0, 1},
    {kEffectsVolume, Kind::Float, 1, 0, 1},
    {kVoiceVolume, Kind::Float, 1, 0, 1},
    {kAmbienceVolume, Kind::Float, 1, 0, 1},
    {kInterfaceVolume, Kind::Float, 1, 0, 1},
};

// The key of that exact name, or null.
constexpr const Key* Find(std::string_view name) {
  for (const Key& k : kAll)
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace game::PrefKeys
