/*
 * Carries sound levels and the screen mode between the preference store and the engine. Reads go
 * through one check that replaces bad values, and a new volume is stored first and then applied
 * from the store.
 */
#include "content/scenes/PlayerSettings.h"

#include <cmath>

#include "engine/audio/AudioWorld.h"
#include "engine/core/Prefs.h"
#include "engine/device/Screen.h"
#include "game/status/PrefKeys.h"

namespace content {
using engine::Prefs;
namespace Keys = game::PrefKeys;

namespace {

// A stored level 0..1; 1 when absent or damaged.
float StoredLevel(const char* key) {
  const float v = Prefs::GetFloat(key, 1.0f);
  // An out-of-range value counts as damaged and is not clamped: both 1.2 and -0.1 give 1.
  return std::isfinite(v) && v >= 0.0f && v <= 1.0f ? v : 1.0f;
}

struct GroupVolume {
  const char* key;
  engine::AudioGroup group;
};
constexpr GroupVolume kGroupVolumes[] = {{Keys::kMusicVolume, engine::AudioGroup::Music},
                                         {Keys::kEffectsVolume, engine::AudioGroup::Effects},
                                         {Keys::kVoiceVolume, engine::AudioGroup::Voice},
                                         {Keys::kAmbienceVolume, engine::AudioGroup::Ambience},
                                         {Keys::kInterfaceVolume, engine::AudioGroup::Interface}};

}  // namespace

float StoredVolume() { return StoredLevel(Keys::kSoundVolume); }

void StoreVolume(float volume) {
  // NaN is tested first because fmax would drop it and return 0, which would store silence.
  const float clamped = std::isfinite(volume) ? std::fmin(std::fmax(volume, 0.0f), 1.0f) : 1.0f;
  // With steps of 0.1, 0.87 becomes 8.7 steps, rounds to 9 and is stored as about 0.9.
  const float stepped = std::round(clamped / kVolumeStep) * kVolumeStep;
  Prefs::SetFloat(Keys::kSoundVolume, stepped);
  Prefs::Save();
  engine::AudioWorld::SetMasterVolume(StoredVolume());
}

void ApplyStoredSettings() {
  engine::AudioWorld::SetMasterVolume(StoredVolume());
  for (const GroupVolume& g : kGroupVolumes) engine::AudioMix::SetGroupVolume(g.group, StoredLevel(g.key));
  engine::Screen::SetFullscreen(Prefs::GetInt(Keys::kFullscreen, 0) == 1);
}

void KeepScreenModeSetting() {
  const int now = engine::Screen::Fullscreen() ? 1 : 0;
  // An absent key also reads as 0, so HasKey is needed for a windowed mode to be stored the first
  // time.
  if (Prefs::HasKey(Keys::kFullscreen) && Prefs::GetInt(Keys::kFullscreen, 0) == now) return;
  Prefs::SetInt(Keys::kFullscreen, now);
  Prefs::Save();
}

}  // namespace content
