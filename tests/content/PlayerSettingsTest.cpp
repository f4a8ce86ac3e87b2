// The settings the menu keeps beyond the game's own: volume, screen mode and language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "content/scenes/PlayerSettings.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Prefs.h"
#include "engine/device/Screen.h"
#include "game/status/PrefKeys.h"
#include "tests/support/WorldTest.h"

namespace content::testing {
namespace {

using engine::Prefs;
namespace Keys = game::PrefKeys;

// Volume, group levels and screen mode are set through static calls rather than through the test's
// world, so the destructor puts them back to full and windowed for whichever test runs next in the
// process.
class PlayerSettingsTest : public engine::testing::WorldTest {
 protected:
  ~PlayerSettingsTest() override {
    engine::AudioWorld::SetMasterVolume(1.0f);
    // The cast relies on the groups being numbered from 0 up to kAudioGroupCount - 1 without gaps.
    for (int g = 0; g < engine::kAudioGroupCount; ++g) engine::AudioMix::SetGroupVolume(engine::AudioGroup(g), 1.0f);
    engine::Screen::SetFullscreen(false);
  }
};

TEST_F(PlayerSettingsTest, TheVolumeIsKeptInTenthsWithinZeroToOneAndHeardAtOnce) {
  struct Case {
    float asked, stored;
  };
  // 0.73 goes to the nearest tenth, 0.7, while 1.3 and -0.1 stop at the ends of the range. NaN
  // compares false with everything, so a plain range check can let it through; it has to come out
  // as full volume.
  const Case cases[] = {{0.5f, 0.5f}, {0.73f, 0.7f}, {1.3f, 1.0f}, {-0.1f, 0.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  for (const Case& c : cases) {
    StoreVolume(c.asked);
    EXPECT_NEAR(Prefs::GetFloat(Keys::kSoundVolume), c.stored, 1e-5f) << c.asked;
    EXPECT_NEAR(engine::AudioWorld::MasterVolume(), c.stored, 1e-5f) << c.asked;
  }
  // Written straight to the preferences, past the limits StoreVolume keeps, so the reading side
  // has to check the range itself.
  Prefs::SetFloat(Keys::kSoundVolume, 7.0f);  // a damaged store
  EXPECT_EQ(StoredVolume(), 1.0f);
}

TEST_F(PlayerSettingsTest, StartUpAppliesTheStoredVolumeAndScreenMode) {
  // Both values differ from the full volume and windowed mode that the destructor leaves behind,
  // so the checks cannot pass unless ApplyStoredSettings really passes them on.
  Prefs::SetFloat(Keys::kSoundVolume, 0.3f);
  Prefs::SetInt(Keys::kFullscreen, 1);
  ApplyStoredSettings();
  EXPECT_NEAR(engine::AudioWorld::MasterVolume(), 0.3f, 1e-5f);
  EXPECT_TRUE(engine::Screen::Fullscreen());
}

TEST_F(PlayerSettingsTest, StartUpAppliesEachSoundGroupsStoredLevel) {
  struct Case {
    const char* key;
    engine::AudioGroup group;
    float stored, heard;
  };
  // A stored 0.0 is a real choice of silence and must not be taken for a missing value. Out of
  // range, both 7.0 and -1.0 give full volume, unlike StoreVolume, which turns -0.1 into 0.
  const Case cases[] = {{Keys::kMusicVolume, engine::AudioGroup::Music, 0.3f, 0.3f},
                        {Keys::kEffectsVolume, engine::AudioGroup::Effects, 0.0f, 0.0f},
                        {Keys::kVoiceVolume, engine::AudioGroup::Voice, 0.8f, 0.8f},
                        {Keys::kAmbienceVolume, engine::AudioGroup::Ambience, 7.0f, 1.0f},  // damaged
                        {Keys::kInterfaceVolume, engine::AudioGroup::Interface, -1.0f, 1.0f}};
  for (const Case& c : cases) Prefs::SetFloat(c.key, c.stored);
  ApplyStoredSettings();
  for (const Case& c : cases) EXPECT_NEAR(engine::AudioMix::GroupVolume(c.group), c.heard, 1e-5f) << c.key;
  // Music, effects and voice still have their levels from the first pass, so a missing key has to
  // set the group to 1.0; skipping it would leave music at 0.3.
  Prefs::UseMemoryOnly();  // a first launch: nothing stored
  ApplyStoredSettings();
  for (const Case& c : cases) EXPECT_EQ(engine::AudioMix::GroupVolume(c.group), 1.0f) << c.key << " absent: full";
}

TEST_F(PlayerSettingsTest, TheSettingFollowsAScreenModeChangedWithTheKey) {
  Prefs::SetInt(Keys::kFullscreen, 0);
  // The screen changes while the preference still says 0. KeepScreenModeSetting then carries the
  // mode from screen to preference, the opposite way to ApplyStoredSettings.
  engine::Screen::SetFullscreen(true);  // F11
  KeepScreenModeSetting();
  EXPECT_EQ(Prefs::GetInt(Keys::kFullscreen), 1);
}

TEST_F(PlayerSettingsTest, TheLanguageIsTheStoredOneElseTheSystemsLocale) {
  // Territory and encoding do not matter: "tr_TR.UTF-8" and "tr" both give "tr". A language the
  // game lacks, as in "de_DE", falls back to "en".
  const struct {
    const char* locale;
    const char* language;
  } locales[] = {{"tr_TR.UTF-8", "tr"}, {"tr", "tr"}, {"en_GB.UTF-8", "en"}, {"C", "en"}, {"", "en"}, {"de_DE", "en"}};
  for (const auto& l : locales) EXPECT_EQ(LanguageOfLocale(l.locale), l.language) << l.locale;

  const char* saved = std::getenv("LC_ALL");
  // Copied because a later setenv may invalidate the text getenv points to; after this, saved only
  // tells whether the variable was set.
  const std::string before = saved ? saved : "";
  setenv("LC_ALL", "tr_TR.UTF-8", 1);
  EXPECT_EQ(StoredLanguage(), "tr") << "nothing stored: the system's";
  EXPECT_STREQ(InLanguage("Play", "Oyna"), "Oyna");
  // LC_ALL is still Turkish here, so "en" can only come from the stored 0, which must count as a
  // choice and not as nothing stored.
  Prefs::SetInt(Keys::kLanguage, 0);
  EXPECT_EQ(StoredLanguage(), "en") << "the player's choice wins";
  Prefs::SetInt(Keys::kLanguage, 1);
  EXPECT_EQ(StoredLanguage(), "tr");
  // The checks above are EXPECTs, which do not leave the test, so the variable is restored even
  // after one fails. If it was unset before, it is removed again.
  if (saved) setenv("LC_ALL", before.c_str(), 1);
  else unsetenv("LC_ALL");
}

}  // namespace
}  // namespace content::testing
