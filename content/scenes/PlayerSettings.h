#pragma once
// The settings a player keeps between launches beyond those the game's components read
// themselves: the sound volume, the desktop's fullscreen and the language of the texts.
#include <string>

#include "game/language/Language.h"

namespace content {

// The volume steps of the settings: 0 to 1 by tenths.
inline constexpr float kVolumeStep = 0.1f;

// Applies the stored sound volume, the sound groups' levels and fullscreen (at start-up and
// after each change).
void ApplyStoredSettings();
// Stores the screen mode the window has now (F11 may have changed it), so the setting shows it.
void KeepScreenModeSetting();
// The stored sound volume, 0..1 (1 when absent or damaged).
float StoredVolume();
// Stores, saves and applies a volume (kept within 0..1 and rounded to the step).
void StoreVolume(float volume);
// The language of the texts lives with the game's texts; the menu reads it through these.
using game::InLanguage;
using game::LanguageOfLocale;
using game::StoredLanguage;

}  // namespace content
