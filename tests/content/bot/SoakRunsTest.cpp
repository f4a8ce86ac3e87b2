// Soaking: the bot's runs follow one another in the real level and menu, whatever ends them.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/bot/AutoplayBot.h"
#include "content/bot/SoakRuns.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Prefs.h"
#include "engine/device/InputEvent.h"
#include "engine/services/AdService.h"
#include "engine/services/MainThreadQueue.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"
#include "tests/support/WorldTest.h"

namespace content::testing {
namespace {

using engine::Prefs;
namespace Keys = game::PrefKeys;

// A step that gives up at once, as one that ran out of time does.
class GiveUpStep : public BotStep {
 public:
  // These words come back in the reason logged for a stuck run: "could not reach the moon".
  std::string Goal() const override { return "reach the moon"; }
  std::string Achievement() const override { return "reached the moon"; }
  StepResult Update(BotBody&) override { return StepResult::Failed; }
};

// The fixture brings up the real level with a soaking bot and run 1 under way. Each test ends that
// run in its own way, then ExpectTheNextRun steps the world until the bot has got itself into run
// 2, and the test checks what was logged and counted for run 1.
class SoakRunsTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    // The queues are static and outlast a world, so events or tasks left by an earlier test would
    // otherwise reach this one.
    engine::InputQueue::Clear();
    engine::MainThreadQueue::Clear();
    engine::AdService::SetPlatform(nullptr);
    Prefs::SetInt(Keys::kAdFill, 0);
    Prefs::SetInt(Keys::kRatedOrClosed, 1);
    RegisterContent();
    // Has to come before the level loads: the fixture makes no bot itself and expects to find one
    // in the loaded scene.
    InstallAutoplay(W(), true);
    ASSERT_TRUE(W().LoadSceneNow(kLevelScene));
    Step();
    status_ = game::GameStatusManager::Instance();
    ASSERT_NE(status_, nullptr);
    AutoplayBot* bot = W().FindObjectOfType<AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(bot->soak, nullptr) << "every bot of a soak shares its runs";
    // A shared pointer of the fixture's own keeps the counts readable after the first level, and
    // the bot in it, are gone.
    runs_ = bot->soak;
  }
  void TearDown() override {
    // The time scale is global too, so one changed during a run would carry over into the next
    // test's steps.
    engine::Time::SetTimeScale(1.0f);
    engine::MainThreadQueue::Clear();
  }
  // The second run has started in a freshly loaded level, and the program goes on.
  // (status_ is gone with the first level from here on.)
  void ExpectTheNextRun() {
    // A failed ASSERT returns from this helper only; the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(StepUntil([this] { return runs_->Started() == 2; }, 30.0f)) << "no second run";
    EXPECT_TRUE(log_.Contains("soak: run 2 started at "));
    EXPECT_EQ(W().ActiveScene().number, kLevelScene);
    const game::GameStatusManager* fresh = game::GameStatusManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->currentLives, static_cast<int>(fresh->lifeImages.size())) << "a fresh level, every life back";
    EXPECT_FALSE(W().QuitRequested().has_value());
    // Total counts runs that have ended, so it says 1 while Started already says 2.
    EXPECT_EQ(runs_->Total().runs, 1);
    EXPECT_TRUE(runs_->RunUnderWay());
  }
  game::GameStatusManager* status_ = nullptr;
  std::shared_ptr<SoakRuns> runs_;
};

TEST_F(SoakRunsTest, AGameOverEndsTheRunAndTheBotPressesReplay) {
  EXPECT_TRUE(log_.Contains("soak: run 1 started at "));
  // The three is repeated in the expected log line and in the catches total below, so they must
  // change together.
  for (int i = 0; i < 3; ++i) status_->LoseLife();  // three catches
  ExpectTheNextRun();
  EXPECT_TRUE(log_.Contains("soak: run 1 ended: game over, catches 3, game time "));
  EXPECT_TRUE(log_.Contains("soak: pressed Replay"));
  EXPECT_EQ(runs_->Total().gameOvers, 1);
  EXPECT_EQ(runs_->Total().catches, 3);
}

TEST_F(SoakRunsTest, AWinGoesBackToTheMenuWhereTheBotPressesPlayAgain) {
  // One catch before the win shows that catches are counted whatever way the run ends.
  status_->LoseLife();
  status_->FinishGame();  // as the golden statue's pick-up does
  ExpectTheNextRun();
  EXPECT_TRUE(log_.Contains("soak: run 1 ended: win, catches 1, game time "));
  EXPECT_TRUE(log_.Contains("bot: saw the menu after the congratulations"));
  EXPECT_TRUE(log_.Contains("bot: pressed Play"));
  EXPECT_EQ(runs_->Total().wins, 1);
  EXPECT_EQ(runs_->Total().catches, 1);
}

TEST_F(SoakRunsTest, AStepTheBotCannotDoEndsTheRunStuckAndTheMenuStartsTheNext) {
  AutoplayBot* bot = W().FindObjectOfType<AutoplayBot>();
  // The steps are swapped on the bot already in the level, so it is run 1 itself that gets stuck.
  bot->steps.clear();
  for (int i = 0; i < 3; ++i) bot->steps.push_back(std::make_unique<GiveUpStep>());
  ExpectTheNextRun();
  EXPECT_TRUE(log_.Contains("soak: run 1 ended: stuck (could not reach the moon), catches 0, game time "));
  EXPECT_TRUE(log_.Contains("soak: back to the menu"));
  EXPECT_EQ(runs_->Total().stuck, 1);
}

TEST(SoakTotals, TheTotalsAreSaidWhenTheSoakEnds) {
  engine::LogCapture log;
  {
    // The inner scope destroys the runs while the log is still being captured, since the totals
    // are logged at their destruction.
    SoakRuns runs;
    runs.RunStarted();
    runs.RunStarted();  // a level loaded over a run under way ends it
  }
  EXPECT_TRUE(log.Contains("soak: run 1 ended: stuck (the level loaded again), catches 0"));
  // Run 1 was closed as stuck by the second RunStarted. Run 2 is still open at the end, so it
  // counts in started but not in runs: started 2, runs 1.
  EXPECT_TRUE(log.Contains("soak: runs 1, wins 0, gameOvers 0, stuck 1, catches 0, started 2"));
}

}  // namespace
}  // namespace content::testing
