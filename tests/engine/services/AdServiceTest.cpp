/*
 * Checks the path of an advertisement from load to show to close, with ads_ as a platform the test
 * answers for by hand. The platform may answer on any thread; AdService and FullScreenAd hold the
 * answer back until the main thread's next frame, so a test completes something on the platform
 * side, checks that nothing was heard, then calls Step and checks again. Handles are shared
 * pointers, and an answer reaches the game only while it keeps one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/services/AdService.h"
#include "tests/engine/services/ServicesFixture.h"

namespace engine {
namespace {

// What one load answered, once it reached the main thread.
struct LoadResult {
  int answers = 0;
  std::shared_ptr<FullScreenAd> ad;
  std::optional<AdError> error;
};

class AdServiceTest : public testing::ServicesTest {
 protected:
  void Load(AdFormat format, LoadResult& out, std::string unit = "ca-app-pub-1/2") {
    // The callback writes into out by reference, so the result has to outlive the load's answer.
    AdService::Load(format, unit, AdRequest{}, [&out](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
      ++out.answers;
      out.ad = std::move(ad);
      out.error = std::move(error);
    });
  }
  // A loaded, shown advertisement of the format and its platform side.
  std::shared_ptr<FullScreenAd> Shown(AdFormat format, int& closes, int& rewards) {
    LoadResult loaded;
    Load(format, loaded);
    ads_->CompleteLoad(format);
    Step();
    loaded.ad->SubscribeClosed([&closes] { ++closes; });
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. The local
    // result dies on return, which leaves the caller's pointer as the handle the tests work with.
    EXPECT_TRUE(loaded.ad->Show([&rewards] { ++rewards; }));
    return loaded.ad;
  }
};

TEST_F(AdServiceTest, ALoadAnsweredOnAnotherThreadReachesTheCallerAtTheNextFrame) {
  LoadResult result;
  Load(AdFormat::Interstitial, result, "ca-app-pub-11/22");
  EXPECT_EQ(ads_->unitIds, (std::vector<std::string>{"ca-app-pub-11/22"}));
  OnOtherThread([this] { ads_->CompleteLoad(AdFormat::Interstitial); });
  // The other thread has already answered, yet the caller hears nothing until a frame runs.
  EXPECT_EQ(result.answers, 0);
  Step();
  ASSERT_EQ(result.answers, 1);
  ASSERT_TRUE(result.ad);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.ad->Format(), AdFormat::Interstitial);
  EXPECT_TRUE(result.ad->CanShowAd());
}

TEST_F(AdServiceTest, AFailedLoadGivesTheErrorAndNoHandle) {
  LoadResult result;
  Load(AdFormat::Rewarded, result);
  ads_->FailLoad(AdFormat::Rewarded, "No fill");
  Step();
  EXPECT_EQ(result.answers, 1);
  EXPECT_FALSE(result.ad);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->message, "No fill");
}

TEST_F(AdServiceTest, AnAdvertisementShowsOnceAndClosesOnce) {
  int closes = 0, rewards = 0;
  std::shared_ptr<FullScreenAd> ad = Shown(AdFormat::Interstitial, closes, rewards);
  EXPECT_TRUE(ad->IsShowing());
  EXPECT_FALSE(ad->CanShowAd()) << "an advertisement shows once";
  EXPECT_FALSE(ad->Show()) << "a second show is refused";
  EXPECT_TRUE(log_.Contains("cannot be shown", LogLevel::Warning));
  auto side = ads_->Last(AdFormat::Interstitial);
  // Show was called twice on the handle, but only the first call reached the platform.
  EXPECT_EQ(side->shows, 1);
  OnOtherThread([&] { side->Close(); });
  EXPECT_EQ(closes, 0) << "the close waits for the main thread";
  Step();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ad->IsShowing());
  // An ordinary close leaves no error; that is how the game tells it from a show that failed.
  EXPECT_FALSE(ad->ShowError());
}

TEST_F(AdServiceTest, AShowThatFailsEndsLikeACloseWithTheReason) {
  int closes = 0, rewards = 0;
  std::shared_ptr<FullScreenAd> ad = Shown(AdFormat::Rewarded, closes, rewards);
  ads_->Last(AdFormat::Rewarded)->FailShow("expired");
  Step();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 0);
  ASSERT_TRUE(ad->ShowError());
  EXPECT_EQ(ad->ShowError()->message, "expired");
}

TEST_F(AdServiceTest, ARewardIsGrantedAtMostOnceAndOnlyToAShownAdvertisement) {
  LoadResult loaded;
  Load(AdFormat::Rewarded, loaded);
  auto side = ads_->CompleteLoad(AdFormat::Rewarded);
  Step();
  EXPECT_FALSE(side->EarnReward()) << "nothing to reward before the show";
  int closes = 0, rewards = 0;
  loaded.ad->SubscribeClosed([&] { ++closes; });
  loaded.ad->Show([&] { ++rewards; });
  // Both calls come before the frame that delivers them, and still only one reward is paid. The
  // check after the close makes sure that closing does not pay again.
  side->EarnReward();
  side->EarnReward();
  Step();
  EXPECT_EQ(rewards, 1);
  side->Close();
  Step();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(AdServiceTest, AnswersForAHandleTheGameLetGoOfAreDropped) {
  int closes = 0, rewards = 0;
  std::shared_ptr<FullScreenAd> ad = Shown(AdFormat::Rewarded, closes, rewards);
  auto side = ads_->Last(AdFormat::Rewarded);
  // Lets go of the last handle while the platform side lives on, so the reward and the close below
  // have nobody to reach.
  ad.reset();
  side->EarnReward();
  side->Close();
  Step();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 0);
}

// A platform that reports the end of a show twice, as a careless SDK adapter might.
class TwiceClosingAd : public PlatformAd {
 public:
  bool CanShowAd() const override { return true; }
  void Show(AdShowCallbacks callbacks) override {
    // These reports arrive while Show is still running, and the failure sits between two closes so
    // that a later report could both count twice and leave an error.
    callbacks.closed();
    callbacks.failed(AdError{"late"});
    callbacks.closed();
  }
};

TEST_F(AdServiceTest, TheCloseIsHeardOnceHoweverOftenThePlatformReportsIt) {
  // Built directly around the platform's object, without a load through AdService.
  auto ad = std::make_shared<FullScreenAd>(AdFormat::Interstitial, std::make_shared<TwiceClosingAd>());
  int closes = 0;
  ad->SubscribeClosed([&] { ++closes; });
  ad->Show();
  // Two frames, so that a second report put off to a later frame would be counted too.
  Step(2);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ad->ShowError()) << "the first report decides";
}

TEST_F(AdServiceTest, InitialisingAnswersOnTheMainThread) {
  int done = 0;
  AdService::Initialise([&] { ++done; });
  // The request goes to the platform at once; only its answer waits for a frame.
  EXPECT_EQ(ads_->initialiseCalls, 1);
  OnOtherThread([this] { ads_->CompleteInitialise(); });
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace engine
