/*
 * Checks how the status manager works with advertising at a game over, a revival and a win. Level
 * starts the menu, makes the wanted advertisements ready, then loads scene 1 and builds the
 * manager, information panel and monster there. The tests cause a game over or a win, play the
 * platform's part through Side by granting a reward or closing an advertisement, and step the
 * world before they look at the result. A revival hangs on the earned reward, while leaving after
 * a win hangs on the close of the interstitial, or on the delay alone when none is ready.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"
#include "game/economy/InfoPanelController.h"
#include "game/monster/BazuBazuAI.h"
#include "game/status/GameStatusManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::Ref;

// A level with the status manager (three lives, the game-over panel with its revive button, the
// loading screen), the information panel and a monster, after the menu brought the advertising.
class ReviveTest : public testing::AdsTest {
 protected:
  // The level, with the advertisements the test asks for ready.
  GameStatusManager& Level(bool interstitial, bool rewarded) {
    // Launch goes first because it brings up the advertising that Fill then makes ready. The scene
    // is loaded before any object below is made, so that they belong to the level and not to the
    // menu.
    Launch();
    if (interstitial) Fill(AdFormat::Interstitial);
    if (rewarded) Fill(AdFormat::Rewarded);
    LoadScene(1);
    // Keeps the components from starting until the return, when the manager has its panels,
    // monster and delay.
    engine::WorldBatch batch(W());
    engine::SceneObject& panel = Make("InfoPanel");
    info_ = &panel.AddComponent<InfoPanelController>();
    info_->canvasGroup = &panel.AddComponent<engine::PanelGroup>();
    info_->infoText = &Make("InfoText", &panel.GetTransform()).AddComponent<engine::Label>();
    monster_ = &Make("BazuBazu").AddComponent<BazuBazuAI>();
    GameStatusManager& m = Make("GameStatus").AddComponent<GameStatusManager>();
    for (int i = 0; i < 3; ++i) m.lifeImages.push_back(&Element<engine::Image>("Life"));
    m.gameOverGroup = &Element<engine::PanelGroup>("GameOver");
    m.reviveButton = &Element<engine::Button>("Revive");
    m.loadingGroup = &Element<engine::PanelGroup>("Loading");
    m.winDelay = 3;
    m.bazuBazuAI = monster_;
    status_ = &m;
    return m;
  }
  template <typename T>
  T& Element(const char* name) {
    engine::SceneObject& o = Make(name);
    o.AddComponent<engine::UiRect>();
    return o.AddComponent<T>();
  }
  // Three lives lost and the panel faded in.
  void GameOver() {
    // Needs Level to have run, since that sets status_. The 0.6 s cover the half-second fade of
    // the panel.
    for (int i = 0; i < 3; ++i) status_->LoseLife();
    StepSeconds(0.6f);
  }
  bool PanelShown() const {
    return status_->gameOverGroup->Object().ActiveSelf() && status_->gameOverGroup->alpha == 1.0f;
  }
  void PressRevive() {
    // Fires the event directly, without the check that Click makes on whether the button can be
    // pressed.
    status_->reviveButton->onClick.Invoke();
    Step();
  }
  AdManager& Ads() const { return *AdManager::Instance(); }

  // Plain pointers into the current level, set by Level. They are of no use once that world or
  // scene has been replaced, so Level must run again first.
  InfoPanelController* info_ = nullptr;
  BazuBazuAI* monster_ = nullptr;
  GameStatusManager* status_ = nullptr;
};

TEST_F(ReviveTest, WithNoRewardedAdvertisementTheMessageShowsAndThePanelStays) {
  struct Case {
    const char* what;
    bool loaded;
    bool expired;
  };
  for (const Case& c : {Case{"none loaded", false, false}, Case{"loaded but expired", true, true}}) {
    SCOPED_TRACE(c.what);
    // A new world and platform for each case, so that neither the shown count nor the lost lives
    // carry over.
    world_ = std::make_unique<engine::World>();
    sdk_ = std::make_shared<engine::TestAdPlatform>();
    engine::AdService::SetPlatform(sdk_);
    Level(false, c.loaded);
    // The advertisement stays loaded but cannot be shown, so a check for a loaded one alone would
    // not bring up the message.
    if (c.expired) Side(AdFormat::Rewarded).canShow = false;
    GameOver();
    PressRevive();
    EXPECT_EQ(info_->infoText->text, GameStatusManager::kNoRewardedMessage);
    EXPECT_EQ(Ads().ShownCount(AdFormat::Rewarded), 0);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(status_->currentLives, 0);
    StepSeconds(1.0f);
    EXPECT_TRUE(monster_->isPassive);
  }
}

TEST_F(ReviveTest, AnEarnedRewardHidesThePanelRestoresTheLivesAndWakesTheMonsterWithTheTimerStillStopped) {
  Level(false, true);
  status_->StartTimer();
  GameOver();
  Step();
  ASSERT_TRUE(monster_->isPassive) << "no lives: the monster rests";
  PressRevive();
  EXPECT_EQ(Ads().ShownCount(AdFormat::Rewarded), 1);
  EXPECT_TRUE(PanelShown()) << "not before the reward";
  ASSERT_TRUE(Side(AdFormat::Rewarded).EarnReward());
  // The effects are checked before the advertisement is closed: the revival waits for the reward,
  // not for the close.
  Step();
  EXPECT_FALSE(status_->gameOverGroup->Object().ActiveSelf());
  EXPECT_FALSE(status_->isGameOver);
  EXPECT_EQ(status_->currentLives, 3);
  EXPECT_FALSE(monster_->isPassive);
  // The timer was started before the game over stopped it, and the revival does not start it
  // again.
  EXPECT_FALSE(status_->timerActive);
  Side(AdFormat::Rewarded).Close();
  // Closing the advertisement after the reward must not undo the revival, even a second later.
  StepSeconds(1.0f);
  EXPECT_FALSE(monster_->isPassive) << "it stays awake with lives back";
}

TEST_F(ReviveTest, ClosingTheRewardedAdvertisementEarlyLeavesTheGameOverAndTheButtonWorksAgain) {
  Level(false, true);
  GameOver();
  PressRevive();
  // A close with no EarnReward before it is a player who leaves early, so no lives come back.
  ASSERT_TRUE(Side(AdFormat::Rewarded).Close());
  Step();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(status_->currentLives, 0);
  Fill(AdFormat::Rewarded);  // the manager loaded the next one at the close
  PressRevive();
  // The first showing counts although it brought no reward, hence 2.
  EXPECT_EQ(Ads().ShownCount(AdFormat::Rewarded), 2);
  Side(AdFormat::Rewarded).EarnReward();
  Step();
  EXPECT_EQ(status_->currentLives, 3);
}

TEST_F(ReviveTest, GameOverAsksForAnInterstitialThatChangesNothingWhenItCloses) {
  Level(true, false);
  GameOver();
  EXPECT_EQ(Ads().ShownCount(AdFormat::Interstitial), 1);
  // The same kind of close leads to the menu after a win. After a game over it must leave both the
  // panel and the scene alone.
  ASSERT_TRUE(Side(AdFormat::Interstitial).Close());
  StepSeconds(0.5f);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(W().ActiveScene().number, 1);
}

TEST_F(ReviveTest, AfterTheWinsDelayTheInterstitialComesAndOnlyItsCloseLeavesForTheMenu) {
  Level(true, false);
  status_->FinishGame();
  StepSeconds(2.9f);
  EXPECT_EQ(Ads().ShownCount(AdFormat::Interstitial), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(Ads().ShownCount(AdFormat::Interstitial), 1);
  // With the advertisement open, time alone must start neither the loading screen nor the scene
  // change.
  StepSeconds(2.0f);
  EXPECT_EQ(W().ActiveScene().number, 1);
  EXPECT_FALSE(status_->loadingGroup->Object().ActiveSelf());
  Side(AdFormat::Interstitial).Close();
  Step();
  EXPECT_EQ(W().ActiveScene().number, 0);
}

TEST_F(ReviveTest, AfterAWinWithNoInterstitialReadyTheMenuLoadsRightAfterTheDelay) {
  Level(false, false);
  status_->FinishGame();
  // With no interstitial there is no close to wait for, so the end of the three-second delay has
  // to start the load itself.
  StepSeconds(2.9f);
  EXPECT_EQ(W().ActiveScene().number, 1);
  StepSeconds(0.2f);
  EXPECT_EQ(W().ActiveScene().number, 0);
}

}  // namespace
}  // namespace game
