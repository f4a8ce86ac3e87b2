// The real menu, headless: its panels, its settings, the advertisements on the way to the level,
// and the way back after a win with the congratulations and the records.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/device/InputEvent.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAdPanel.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "game/ads/AdManager.h"
#include "game/frontend/MenuController.h"
#include "game/frontend/ToggleButton.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"
#include "tests/support/WorldTest.h"

namespace content::testing {
namespace {

using engine::AdFormat;
using engine::Prefs;
namespace Keys = game::PrefKeys;

// Opens the menu scene and works it by object name. A test sets its preferences first, since the
// scene reads them as it starts, then calls OpenMenu(), lets the loading panel pass and uses
// Press(), which also serves in the level because it looks the button up in whichever scene is
// active.
class MenuSceneTest : public engine::testing::WorldTest {
 protected:
  // The queues, the advertisement platform and the preferences are reached through static calls,
  // so they outlive a single world. They are put into a known state before the content is
  // registered and any scene loads.
  void SetUp() override {
    engine::InputQueue::Clear();
    engine::MainThreadQueue::Clear();
    engine::AdService::SetPlatform(nullptr);  // the desktop's house advertisements
    Prefs::SetInt(Keys::kLanguage, 0);         // English, whatever the machine's locale
    RegisterContent();
  }
  void TearDown() override {
    // An open advertisement holds the time scale at 0. A test that ends early behind one would
    // otherwise leave the next test with a stopped clock.
    engine::Time::SetTimeScale(1.0f);
    engine::MainThreadQueue::Clear();
  }

  void OpenMenu() {
    ASSERT_TRUE(W().LoadSceneNow(kMenuScene));
    Step();
  }
  // Dereferenced without a check, so it may be called only while the menu scene is loaded.
  game::MenuController& Menu() const { return *world_->FindObjectOfType<game::MenuController>(); }
  bool Seen(const char* name) const {
    const engine::SceneObject* o = world_->Find(name);
    // Full alpha is required: a panel still fading counts as not shown, and so does a name that is
    // not found.
    return o && engine::PanelGroup::StateAt(*o).alpha >= 1.0f;
  }
  // Presses a button as a finger would, once it is shown and pressable.
  void Press(const char* name) {
    engine::SceneObject* o = W().Find(name);
    // A failed ASSERT leaves only this helper. The calling test records the failure and carries on
    // with its next line.
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(Seen(name)) << name << " is not shown";
    ASSERT_TRUE(o->GetComponent<engine::Button>()->Click()) << name << " is not pressable";
    Step();
  }
  engine::HouseAdPanel* Advertisement() const { return world_->FindObjectOfType<engine::HouseAdPanel>(); }
  // Waits for the open advertisement's close button (2 s of real time) and presses it.
  void CloseAdvertisement() {
    ASSERT_NE(Advertisement(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game stands still behind it";
    EXPECT_EQ(W().Find("CloseButton"), nullptr) << "not at once";
    // The time scale is 0 here, so the button has to count real time. The extra 0.1 s puts the
    // wait just past its 2 s.
    StepSeconds(2.1f);
    Press("CloseButton");
    Step();
    EXPECT_EQ(Advertisement(), nullptr);
  }
  int Scene() const { return world_->ActiveScene().number; }
};

TEST_F(MenuSceneTest, AFreshStartShowsLoadingThenTheMainPanelAndStoresTheToggleStartStates) {
  // With no advertisement filled, nothing covers the loading panel or holds its clock, so 0.6 s is
  // enough to reach the main panel.
  Prefs::SetInt(Keys::kAdFill, 0);
  OpenMenu();
  EXPECT_TRUE(Seen("LoadingPanel"));
  EXPECT_FALSE(Seen("MainMenuPanel"));
  StepSeconds(0.6f);
  EXPECT_TRUE(Seen("MainMenuPanel"));
  EXPECT_TRUE(Seen("PlayButton"));
  EXPECT_FALSE(Seen("RateUsPanel")) << "not at the first start";
  EXPECT_FALSE(W().Find("RecordsButton")) << "no records before a win";
  EXPECT_FALSE(W().Find("GoldenBazu"));
  // The toggles wrote their start states: a new player's first run shows the task panel.
  EXPECT_EQ(Prefs::GetInt(Keys::kTutorialEnabled, -1), 1);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt(Keys::kTimerEnabled, -1), 0);
  EXPECT_EQ(Prefs::GetInt(Keys::kStickJoystick, -1), 0);
  EXPECT_EQ(Prefs::GetInt(Keys::kCaptions, -1), 1) << "the monster's sound captions start on";
  EXPECT_EQ(Prefs::GetInt(Keys::kOpenCount), 1);
  EXPECT_NE(game::AdManager::Instance(), nullptr);
  EXPECT_EQ(Menu().timeText->text, game::MenuController::RunTimesText(0, 0)) << "the sign asks \"?\" of both";
}

TEST_F(MenuSceneTest, TheSettingsAreStoredAtOnceAndFoundAgainAtTheNextStart) {
  Prefs::SetInt(Keys::kAdFill, 0);
  OpenMenu();
  StepSeconds(0.6f);
  Press("SettingsButton");
  EXPECT_TRUE(Seen("SettingsPanel"));
  EXPECT_FALSE(Seen("MainMenuPanel"));
  Press("TimerToggle");
  Press("TutorialToggle");
  Press("CaptionsToggle");
  Press("SensUp");  // from the default 1.75
  Press("DifficultyButton");  // Medium to Hard
  Press("VolumeDown");
  // Read while the settings panel is still open, so each press must have stored its value itself.
  // The toggles flip from their start states: timer 0 to 1, tutorial and captions 1 to 0.
  EXPECT_EQ(Prefs::GetInt(Keys::kTimerEnabled), 1);
  EXPECT_EQ(Prefs::GetInt(Keys::kTutorialEnabled), 0);
  EXPECT_EQ(Prefs::GetInt(Keys::kCaptions), 0);
  // One press adds 0.25: 1.75 becomes 2.00.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(Keys::kLookSens), 2.0f);
  EXPECT_EQ(Prefs::GetInt(Keys::kDifficulty), 3);
  EXPECT_NEAR(Prefs::GetFloat(Keys::kSoundVolume), 0.9f, 1e-5f);
  EXPECT_EQ(W().Find("SensText")->GetComponent<engine::Label>()->text, "Look Sensitivity: 2.00");
  Press("SettingsBack");
  EXPECT_TRUE(Seen("MainMenuPanel"));

  // Loading the scene again builds new toggles and buttons, which can know the earlier choices
  // only from the preferences.
  OpenMenu();
  StepSeconds(0.6f);
  EXPECT_TRUE(W().Find("TimerToggle")->GetComponent<game::ToggleButton>()->isToggled);
  EXPECT_FALSE(W().Find("TutorialToggle")->GetComponent<game::ToggleButton>()->isToggled);
  EXPECT_EQ(W().Find("DifficultyButton")->GetTransform().Find("Caption")->Object().GetComponent<engine::Label>()->text,
            "Hard");
}

TEST_F(MenuSceneTest, TheLanguageRewritesTheMenusTextsAtOnce) {
  Prefs::SetInt(Keys::kAdFill, 0);
  Prefs::SetInt(Keys::kAllWons, 1);
  // Stored before the menu opens, so that the sign has a best time to translate. No last time is
  // stored, which is why that line ends in a question mark.
  Prefs::SetFloat(Keys::kBestRunTime, 65.5f);
  OpenMenu();
  StepSeconds(0.6f);
  const auto caption = [this](const char* button) {
    return W().Find(button)->GetTransform().Find("Caption")->Object().GetComponent<engine::Label>()->text;
  };
  EXPECT_EQ(caption("PlayButton"), "Play");
  Press("SettingsButton");
  Press("LanguageButton");
  EXPECT_EQ(Prefs::GetInt(Keys::kLanguage), 1);
  EXPECT_EQ(caption("PlayButton"), "Oyna");
  EXPECT_EQ(caption("LanguageButton"), "Türkçe");
  EXPECT_EQ(caption("DifficultyButton"), "Orta");
  EXPECT_EQ(W().Find("SensText")->GetComponent<engine::Label>()->text, "Bakış Hassasiyeti: 1.75");
  // 65.5 s reads as minutes, seconds and milliseconds: 1, 5 and 500.
  EXPECT_EQ(W().Find("TimeText")->GetComponent<engine::Label>()->text,
            "<color=#FFF928><size=30>En İyi Süre:</size> 01:05:500</color>\n"
            "<color=#FFFFFF><size=30>Son Süre:</size> ?</color>")
      << "the records' sign too";
}

// Launch with the house advertisements serving, to the level, a win, and back to the menu.
TEST_F(MenuSceneTest, FromTheMenuThroughTheAdvertisementsAndAWinBackToTheCongratulationsAndTheRecords) {
  OpenMenu();
  StepSeconds(0.1f);
  // The launch's app-open advertisement covers the loading panel and holds the clock.
  CloseAdvertisement();
  // The loading panel's clock stood still behind the advertisement, so its wait is still to come
  // after the closing.
  StepSeconds(0.6f);
  EXPECT_TRUE(Seen("MainMenuPanel"));
  // This reference is used across two scene loads, so it depends on the manager outliving the
  // scene that made it. The address check after the return to the menu holds it to that.
  game::AdManager& ads = *game::AdManager::Instance();
  EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), 1);
  StepSeconds(1.0f);
  EXPECT_NE(ads.bannerView, nullptr) << "the banner at the top of the menu";

  Press("PlayButton");
  // Counts are kept per format, so the launch's app-open advertisement does not add to this one.
  EXPECT_EQ(ads.ShownCount(AdFormat::Interstitial), 1);
  EXPECT_FALSE(Seen("LoadingPanel")) << "the loading panel comes after the advertisement";
  CloseAdvertisement();
  EXPECT_TRUE(Seen("LoadingPanel"));
  StepSeconds(1.1f);
  ASSERT_EQ(Scene(), kLevelScene);
  EXPECT_EQ(ads.bannerView, nullptr) << "no banner in the level";
  Press("IntroSkipButton");
  Step(5);

  // The golden statue's pick-up: the win, the timer stopped, the records.
  game::GameStatusManager& status = *game::GameStatusManager::Instance();
  // Set by hand to get a known record. No step runs between here and SaveRunTime(), so the timer
  // cannot add to it and the sign's text can be compared exactly.
  status.elapsed = 83.25f;
  status.FinishGame();
  status.StopTimer();
  status.SaveRunTime();
  StepSeconds(3.1f);
  // One from the Play button and one from the win. The level stays loaded until this second one is
  // closed.
  EXPECT_EQ(ads.ShownCount(AdFormat::Interstitial), 2) << "after the win's delay";
  EXPECT_EQ(Scene(), kLevelScene);
  CloseAdvertisement();
  Step(2);
  ASSERT_EQ(Scene(), kMenuScene);
  EXPECT_EQ(game::AdManager::Instance(), &ads) << "the first manager stays; the menu's copy went";
  StepSeconds(0.6f);
  EXPECT_TRUE(Seen("CongratulationsPanel"));
  EXPECT_TRUE(Seen("RateUsPanel")) << "the second start of the menu asks for a rating";
  EXPECT_TRUE(W().Find("GoldenBazu"));
  // With one run on record, the best and the last time are the same. 83.25 s is 1 minute, 23
  // seconds and 250 milliseconds.
  EXPECT_EQ(Menu().timeText->text, game::MenuController::RunTimesText(83.25f, 83.25f));
  EXPECT_NE(Menu().timeText->text.find("01:23:250"), std::string::npos);
  Press("RateUsClose");
  Press("CongratulationsContinue");
  EXPECT_TRUE(Seen("MainMenuPanel"));
  EXPECT_TRUE(Seen("RecordsButton"));
}

}  // namespace
}  // namespace content::testing
