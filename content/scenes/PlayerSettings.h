#pragma once
// The settings a player keeps between launches beyond those the game's components read
// themselves: the sound volume, the desktop's fullscreen and the language of the texts.
#include <string>

namespace content {

// The volume steps of the settings: 0 to 1 by tenths.
inline constexpr float kVolumeStep = 0.1f;

// Applies the stored sound volume and fullscreen (at start-up and after each change).
void ApplyStoredSettings();
// Stores the screen mode the window has now (F11 may have changed it), so the setting shows it.
void KeepScreenModeSetting();
// The stored sound volume, 0..1 (1 when absent or damaged).
float StoredVolume();
// Stores, saves and applies a volume (kept within 0..1 and rounded to the step).
void StoreVolume(float volume);
// "en" or "tr": the stored language, or the system's (its LC_ALL, LC_MESSAGES or LANG) when none is stored.
std::string StoredLanguage();
// The language a locale name such as "tr_TR.UTF-8" asks for.
std::string LanguageOfLocale(const std::string& locale);
// The text of the stored language.
const char* InLanguage(const char* english, const char* turkish);

}  // namespace content
