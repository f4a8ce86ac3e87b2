/*
 * Follows each advertisement format from load to show to reload, and checks what the caller's
 * action sees on the way. An interstitial's action runs once whether or not anything was shown,
 * while a rewarded one runs just for an earned reward. The manager's own loads start after SDK
 * initialisation and again after a show ends, but not after a failed load. Answers from the
 * platform wait in a queue until the next Step on the main thread, so the tests give an answer,
 * step, and then check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using engine::AdFormat;
using testing::AdsTest;

using AdManagerShowTest = AdsTest;

TEST_F(AdManagerShowTest, LoadsStartOnceTheSdkHasInitialisedInterstitialRewardedThenAppOpen) {
  // Launch would complete the initialisation too; opening the scene directly leaves the SDK
  // uninitialised for the frames checked next.
  W().LoadSceneNow(0);
  AdManager& ads = *AdManager::Instance();
  EXPECT_EQ(sdk_->initialiseCalls, 1);
  Step(3);
  EXPECT_TRUE(sdk_->unitIds.empty()) << "nothing loads before initialisation completes";
  sdk_->CompleteInitialise();
  Step();
  // Comparing the whole list fixes the order as well as the set: interstitial, rewarded, app-open.
  EXPECT_EQ(sdk_->unitIds,
            (std::vector<std::string>{ads.interstitialAdUnitId, ads.rewardedAdUnitId, ads.appOpenAdUnitId}));
  EXPECT_EQ(sdk_->houseTexts, ads.houseAdTips);
}

// Callers can continue the game from this action, so a path that dropped it would leave them
// waiting and one that ran it twice would continue twice. "shows" says whether the advertisement
// opens, which a failed show still counts as.
TEST_F(AdManagerShowTest, ShowInterstitialRunsItsActionExactlyOnceWhateverBecomesOfTheAdvertisement) {
  enum class Path { NoneLoaded, LoadFailed, Closed, ShowFailed, Expired };
  struct Case {
    Path path;
    const char* name;
    bool shows;
  };
  const Case cases[] = {
      {Path::NoneLoaded, "none loaded", false}, {Path::LoadFailed, "load failed", false},
      {Path::Closed, "closed", true},           {Path::ShowFailed, "show failed", true},
      {Path::Expired, "expired", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh platform and world, so loads and show counts do not carry over. The
    // platform is set before the menu makes its manager, which starts the SDK on it.
    sdk_ = std::make_shared<engine::TestAdPlatform>();
    engine::AdService::SetPlatform(sdk_);
    world_ = std::make_unique<engine::World>();
    AdManager& ads = Launch();
    if (c.path == Path::LoadFailed) sdk_->FailLoad(AdFormat::Interstitial, "No fill");
    if (c.path != Path::NoneLoaded && c.path != Path::LoadFailed) Fill(AdFormat::Interstitial);
    // Expired means loaded but no longer showable: the manager holds the advertisement and must
    // still run the action without a show.
    if (c.path == Path::Expired) Side(AdFormat::Interstitial).canShow = false;
    Step();
    int closed = 0;
    ads.ShowInterstitial([&closed] { ++closed; });
    EXPECT_EQ(ads.ShownCount(AdFormat::Interstitial), c.shows ? 1 : 0);
    if (c.shows) {
      EXPECT_EQ(closed, 0) << "not before the advertisement ends";
      EXPECT_TRUE(ads.suppressAppOpen);
      if (c.path == Path::ShowFailed) {
        Side(AdFormat::Interstitial).FailShow("expired");
      } else {
        Side(AdFormat::Interstitial).Close();
      }
    }
    // Several frames rather than one, so that a second run of the action in a later frame would be
    // counted too.
    Step(3);
    EXPECT_EQ(closed, 1);
    AdManager& again = *AdManager::Instance();
    again.ShowInterstitial(nullptr);  // no action is fine too
  }
}

// A failed show ends like a close, with a new load, whereas a failed load is left alone.
TEST_F(AdManagerShowTest, AFailedShowIsLoggedAndTheFormatReloads) {
  AdManager& ads = Ready();
  ads.ShowInterstitial(nullptr);
  Side(AdFormat::Interstitial).FailShow("the activity is gone");
  Step();
  EXPECT_TRUE(log_.Contains("Interstitial gösterilemedi: the activity is gone", engine::LogLevel::Warning));
  EXPECT_EQ(sdk_->WaitingLoads(AdFormat::Interstitial), 1);
}

TEST_F(AdManagerShowTest, RewardedNeverRewardsWithoutAShowAndOnlyWhenTheRewardIsEarned) {
  struct Case {
    const char* name;
    bool loaded, earn;
    int rewards;
  };
  const Case cases[] = {
      {"none ready", false, false, 0},
      {"closed early", true, false, 0},
      {"watched", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk_ = std::make_shared<engine::TestAdPlatform>();
    engine::AdService::SetPlatform(sdk_);
    world_ = std::make_unique<engine::World>();
    // The log outlives the case's world, so it is cleared to keep one case's lines from answering
    // for another.
    log_.Clear();
    AdManager& ads = Launch();
    if (c.loaded) Fill(AdFormat::Rewarded);
    EXPECT_EQ(ads.IsRewardedReady(), c.loaded);
    int rewards = 0;
    ads.ShowRewarded([&rewards] { ++rewards; });
    if (!c.loaded) {
      EXPECT_TRUE(log_.Contains("Rewarded hazır değil.", engine::LogLevel::Info));
      // Nothing was shown, so there is no close to wait for and app-open advertisements stay
      // allowed.
      EXPECT_FALSE(ads.suppressAppOpen);
    } else {
      // The reward comes before the close, as when a viewer watches to the end; leaving it out
      // makes the close alone stand for someone who left early.
      if (c.earn) Side(AdFormat::Rewarded).EarnReward();
      Side(AdFormat::Rewarded).Close();
    }
    Step(2);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(ads.ShownCount(AdFormat::Rewarded), c.loaded ? 1 : 0);
  }
}

// The load made at launch is the first, so after round 1 there have been 2 loads and after round 2
// there are 3, hence round + 1.
TEST_F(AdManagerShowTest, EachFormatLoadsANewAdvertisementAfterEachShow) {
  AdManager& ads = Ready();
  struct Case {
    AdFormat format;
    std::function<void()> show;
  };
  const Case cases[] = {
      {AdFormat::Interstitial, [&] { ads.ShowInterstitial(nullptr); }},
      {AdFormat::Rewarded, [&] { ads.ShowRewarded(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::AdFormatName(c.format));
    for (int round = 1; round <= 2; ++round) {
      c.show();
      EXPECT_EQ(sdk_->WaitingLoads(c.format), 0) << "no load while it shows";
      Side(c.format).Close();
      Step();
      EXPECT_EQ(sdk_->WaitingLoads(c.format), 1);
      // Besides completing the count, this readies the advertisement that the next round shows.
      Fill(c.format);
      EXPECT_EQ(sdk_->loadCalls[static_cast<size_t>(c.format)], round + 1);
      EXPECT_EQ(ads.ShownCount(c.format), round);
    }
  }
}

TEST_F(AdManagerShowTest, ALoadErrorIsLoggedAndNotRetried) {
  struct Case {
    AdFormat format;
    const char* line;
  };
  const Case cases[] = {
      {AdFormat::AppOpen, "App Open yüklenemedi: No fill"},
      {AdFormat::Interstitial, "Interstitial yüklenemedi: No fill"},
      {AdFormat::Rewarded, "Rewarded yüklenemedi: No fill"},
  };
  AdManager& ads = Launch();
  for (const Case& c : cases) ASSERT_TRUE(sdk_->FailLoad(c.format, "No fill"));
  // Five seconds without a second load call shows that no retry is running on a timer.
  StepSeconds(5.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(log_.Contains(c.line, engine::LogLevel::Warning));
    EXPECT_EQ(sdk_->loadCalls[static_cast<size_t>(c.format)], 1);
  }
  int closed = 0;
  ads.ShowInterstitial([&closed] { ++closed; });
  // Checked without a step: with nothing to show, the action runs inside ShowInterstitial itself.
  // The load count below stays at 1, so asking for an advertisement does not start a load either.
  EXPECT_EQ(closed, 1) << "at once, and still no load";
  EXPECT_EQ(sdk_->loadCalls[static_cast<size_t>(AdFormat::Interstitial)], 1);
  EXPECT_FALSE(ads.IsRewardedReady());
}

TEST_F(AdManagerShowTest, AnAnswerFromAnotherThreadActsOnlyOnTheMainThread) {
  AdManager& ads = Launch();
  // Joining first means the answer has certainly been given when the next line looks, so a null
  // handle can only mean that it is still queued.
  std::thread([this] { sdk_->CompleteLoad(AdFormat::Interstitial); }).join();
  EXPECT_EQ(ads.interstitialAd, nullptr) << "the load's answer has not reached the main thread yet";
  Step();
  ASSERT_NE(ads.interstitialAd, nullptr);
  const std::thread::id main = std::this_thread::get_id();
  // Starts as the id of no thread, so the comparison with main fails if the action never runs.
  std::thread::id closedOn;
  int closed = 0;
  ads.ShowInterstitial([&] {
    closedOn = std::this_thread::get_id();
    ++closed;
  });
  std::thread([this] { Side(AdFormat::Interstitial).Close(); }).join();
  // Neither the action nor the reload may happen on the closing thread; both wait for the step
  // below.
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(sdk_->WaitingLoads(AdFormat::Interstitial), 0);
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(closedOn, main);
  EXPECT_EQ(sdk_->WaitingLoads(AdFormat::Interstitial), 1);
}

}  // namespace
}  // namespace game
