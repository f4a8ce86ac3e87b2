// The bot in the real menu: from the launch's advertisement to the level, and back after a won
// run to the congratulations and the records, where the program ends.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/bot/AutoplayBot.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Prefs.h"
#include "engine/device/InputEvent.h"
#include "engine/services/AdService.h"
#include "engine/services/MainThreadQueue.h"
#include "game/frontend/MenuController.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"
#include "tests/support/WorldTest.h"

namespace content::testing {
namespace {

using engine::Prefs;
namespace Keys = game::PrefKeys;

class AutoplayMenuTest : public engine::testing::WorldTest {
 protected:
  // The input and main-thread queues are static and outlive a test, so leftovers are cleared
  // first. Content is registered and the bot installed before a test loads its first scene.
  void SetUp() override {
    engine::InputQueue::Clear();
    engine::MainThreadQueue::Clear();
    engine::AdService::SetPlatform(nullptr);
    RegisterContent();
    InstallAutoplay(W());
  }
  // The time scale belongs to the whole process; a test that ends with it changed would slow or
  // stop the next one.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    engine::MainThreadQueue::Clear();
  }
  // Steps until `done` or `seconds` of unscaled time have passed.
  template <typename F>
  bool StepUntil(F done, float seconds) {
    // Counts frames instead of reading a clock, so the wait ends even if the game's time scale is
    // 0. The condition is asked before each step and once more after the last, so a change made by
    // the final frame still counts.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  game::MenuController* Menu() { return W().FindObjectOfType<game::MenuController>(); }
};

TEST_F(AutoplayMenuTest, TheBotClosesTheAdvertisementsPressesPlayAndReachesTheLevel) {
  ASSERT_TRUE(W().LoadSceneNow(kMenuScene));
  // AdFill is left alone here, unlike in the other two tests, so there are advertisements to
  // close; hence the longer limit of 12 s against their 5.
  ASSERT_TRUE(StepUntil([this] { return W().ActiveScene().number == kLevelScene; }, 12.0f));
  EXPECT_TRUE(log_.Contains("bot: closed an advertisement"));
  EXPECT_TRUE(log_.Contains("bot: pressed Play"));
  EXPECT_FALSE(W().QuitRequested().has_value());
}

TEST_F(AutoplayMenuTest, AfterAWonRunTheBotSeesTheCongratulationsAndTheRecordsAndEndsTheProgram) {
  Prefs::SetInt(Keys::kAdFill, 0);
  Prefs::SetInt(Keys::kRatedOrClosed, 1);
  ASSERT_TRUE(W().LoadSceneNow(kLevelScene));
  Step();
  game::GameStatusManager& status = *game::GameStatusManager::Instance();
  // 125.5 s is 2 minutes, 5 seconds and 500 thousandths, the "02:05:500" looked for in the menu at
  // the end. It is set before SaveRunTime so that this is the time recorded.
  status.elapsed = 125.5f;
  status.FinishGame();  // as the golden statue's pick-up does
  status.StopTimer();
  status.SaveRunTime();
  ASSERT_TRUE(StepUntil([this] { return W().ActiveScene().number == kMenuScene; }, 5.0f));
  // A separate wait after the menu has loaded: the bot asks to quit from the menu, not from the
  // level. It also guarantees a value for the dereference below.
  ASSERT_TRUE(StepUntil([this] { return W().QuitRequested().has_value(); }, 5.0f));
  EXPECT_EQ(*W().QuitRequested(), 0);
  EXPECT_TRUE(log_.Contains("bot: saw the menu after the congratulations"));
  EXPECT_NE(Menu()->timeText->text.find("02:05:500"), std::string::npos);
}

TEST_F(AutoplayMenuTest, AWinLeftOverFromAnEarlierLaunchDoesNotEndTheNextOne) {
  Prefs::SetInt(Keys::kAdFill, 0);
  // The win is written straight to the preferences before the menu loads, with no run played in
  // this launch. The bot still sees the congratulations, but must go on to the level, where the
  // test above expects it to quit.
  Prefs::SetInt(Keys::kGameWon, 1);
  Prefs::SetInt(Keys::kAllWons, 1);
  ASSERT_TRUE(W().LoadSceneNow(kMenuScene));
  ASSERT_TRUE(StepUntil([this] { return W().ActiveScene().number == kLevelScene; }, 5.0f));
  EXPECT_FALSE(W().QuitRequested().has_value());
  EXPECT_TRUE(log_.Contains("bot: saw the menu after the congratulations"));
}

}  // namespace
}  // namespace content::testing
