#include "content/scenes/PlayerSettings.h"

#include <cmath>

#include "engine/audio/AudioWorld.h"
#include "engine/core/Prefs.h"
#include "engine/device/Screen.h"
#include "game/status/PrefKeys.h"

namespace content {
using engine::Prefs;
namespace Keys = game::PrefKeys;

float StoredVolume() {
  const float v = Prefs::GetFloat(Keys::kSoundVolume, 1.0f);
  return std::isfinite(v) && v >= 0.0f && v <= 1.0f ? v : 1.0f;
}

void StoreVolume(float volume) {
  const float clamped = std::isfinite(volume) ? std::fmin(std::fmax(volume, 0.0f), 1.0f) : 1.0f;
  const float stepped = std::round(clamped / kVolumeStep) * kVolumeStep;
  Prefs::SetFloat(Keys::kSoundVolume, stepped);
  Prefs::Save();
  engine::AudioWorld::SetMasterVolume(StoredVolume());
}

void ApplyStoredSettings() {
  engine::AudioWorld::SetMasterVolume(StoredVolume());
  engine::Screen::SetFullscreen(Prefs::GetInt(Keys::kFullscreen, 0) == 1);
}

void KeepScreenModeSetting() {
  const int now = engine::Screen::Fullscreen() ? 1 : 0;
  if (Prefs::HasKey(Keys::kFullscreen) && Prefs::GetInt(Keys::kFullscreen, 0) == now) return;
  Prefs::SetInt(Keys::kFullscreen, now);
  Prefs::Save();
}

}  // namespace content
