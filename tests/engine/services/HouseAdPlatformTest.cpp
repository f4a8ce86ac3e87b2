/*
 * Checks the platform that fills advertisements with the game's own texts: a full-screen panel for
 * interstitial and rewarded ones and a strip for the banner. The fixture installs it in AdService,
 * so the tests go through the same load, show and close calls as the game. The "AdFill" preference
 * picks whether a load is served or which way it fails. The panel runs on real time and holds the
 * game's time scale at zero while it is up, so StepSeconds moves its countdown on even then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Prefs.h"
#include "engine/device/Screen.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAdBanner.h"
#include "engine/services/HouseAdPanel.h"
#include "engine/services/HouseAdPlatform.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/services/ServicesFixture.h"

namespace engine {
namespace {

class HouseAdPlatformTest : public testing::ServicesTest {
 protected:
  HouseAdPlatformTest() {
    // Two texts are enough to see the turn pass on and come round again.
    house_->SetHouseTexts({"Hide in the wardrobe when it hunts you", "A shot stuns it"});
    AdService::SetPlatform(house_);
  }

  // Loads one advertisement of the format and shows it; what the caller hears is counted.
  std::shared_ptr<FullScreenAd> LoadAndShow(AdFormat format) {
    std::shared_ptr<FullScreenAd> loaded;
    // The callback writes to a local by reference, which holds because the Step below brings the
    // answer before this function returns.
    AdService::Load(format, "ca-app-pub-1/2", AdRequest{},
                    [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
                      loaded = std::move(ad);
                      error_ = std::move(e);
                    });
    Step();
    // A failed load gives no handle; the reason is left in error_ for the test.
    if (!loaded) return nullptr;
    loaded->SubscribeClosed([this] { ++closes_; });
    // An expired advertisement loads but cannot be shown, so it is returned unshown rather than
    // forced.
    if (loaded->CanShowAd()) loaded->Show([this] { ++rewards_; });
    Step();
    ad_ = loaded;  // the game keeps its handle: one let go of hears nothing
    return loaded;
  }
  HouseAdPanel* Panel() { return W().FindObjectOfType<HouseAdPanel>(); }

  std::shared_ptr<HouseAdPlatform> house_ = std::make_shared<HouseAdPlatform>();
  std::shared_ptr<FullScreenAd> ad_;
  std::optional<AdError> error_;
  int closes_ = 0;
  int rewards_ = 0;
};

TEST_F(HouseAdPlatformTest, TheFillSettingTakesTheAdvertisementDownEachFailurePath) {
  struct Case {
    int fill;
    bool loads, showable, panel;
    // Closes heard right after the show, before anyone presses a button.
    int closesAfterShow;
  };
  const Case cases[] = {
      {0, false, false, false, 0},  // no fill: the load fails
      {1, true, true, true, 0},     // served: a panel, closed later by the player
      {2, true, true, false, 1},    // fails when shown: ends at once, with a reason
      {3, true, false, false, 0},   // expired: never showable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    closes_ = 0;
    error_.reset();
    // Set before the load, because value 0 already has to make the load itself fail.
    Prefs::SetInt("AdFill", c.fill);
    std::shared_ptr<FullScreenAd> ad = LoadAndShow(AdFormat::Interstitial);
    EXPECT_EQ(ad != nullptr, c.loads);
    if (!c.loads) {
      ASSERT_TRUE(error_);
      EXPECT_EQ(error_->message, "No fill");
    } else {
      // A show that fails still counts as shown: with value 2 WasShown is true although no panel
      // appears.
      EXPECT_EQ(ad->WasShown(), c.showable);
    }
    EXPECT_EQ(Panel() != nullptr, c.panel);
    EXPECT_EQ(closes_, c.closesAfterShow);
    EXPECT_EQ(ad && ad->ShowError(), c.fill == 2);
    // Only the served case has a panel to close. Closing it also clears the screen for the next
    // case, which expects no panel.
    if (HouseAdPanel* p = Panel()) {
      StepSeconds(2.1f);
      ASSERT_TRUE(p->Close());
      Step(2);
      EXPECT_EQ(closes_, 1);
    }
  }
}

TEST_F(HouseAdPlatformTest, AnUnknownFillValueIsWarnedAboutAndServes) {
  // The known values run from 0 to 3, so 7 must fall back to serving.
  Prefs::SetInt("AdFill", 7);
  EXPECT_EQ(house_->CurrentFill(), HouseAdPlatform::Fill::Serve);
  EXPECT_TRUE(log_.Contains("AdFill = 7", LogLevel::Warning));
}

TEST_F(HouseAdPlatformTest, ThePanelShowsAGameTipAndCanBeClosedAfterTwoSecondsOfRealTimeEvenWhilePaused) {
  Time::SetTimeScale(0.0f);
  LoadAndShow(AdFormat::Interstitial);
  HouseAdPanel* panel = Panel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->GetSettings().text, "Hide in the wardrobe when it hunts you");
  EXPECT_TRUE(panel->Object().SurvivesSceneLoad());
  // Under the two seconds, so Close is refused; the next 0.3 takes it to 2.1 and the button
  // appears. Game time stands still throughout.
  StepSeconds(1.8f);
  EXPECT_FALSE(panel->CloseShown());
  EXPECT_FALSE(panel->Close()) << "no close button yet";
  StepSeconds(0.3f);
  EXPECT_TRUE(panel->CloseShown());
  ASSERT_TRUE(panel->Close());
  EXPECT_FALSE(panel->Close()) << "closed once";
  // Close only starts the end; the panel's removal and the report to the game are checked after
  // these frames.
  Step(2);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(closes_, 1);
}

TEST_F(HouseAdPlatformTest, TheRewardedOneCountsDownFiveSecondsAndPaysOnlyIfWatchedToTheEnd) {
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    closes_ = rewards_ = 0;
    LoadAndShow(AdFormat::Rewarded);
    HouseAdPanel* panel = Panel();
    ASSERT_TRUE(panel);
    // About half of the five seconds has passed. The 2.5 left are shown rounded up, as 3.
    StepSeconds(2.5f);
    EXPECT_EQ(panel->StatusText(), "Reward in 3 s");
    if (watched) {
      StepSeconds(2.6f);
      EXPECT_TRUE(panel->RewardGranted());
      EXPECT_EQ(panel->StatusText(), "Reward earned");
    }
    // Closing is allowed at 2.5 seconds, long before the reward is due. The close is reported
    // either way; the reward only after the full 5.1 seconds.
    panel->Close();
    Step(2);
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(rewards_, watched ? 1 : 0);
  }
}

TEST_F(HouseAdPlatformTest, ThePanelsWordsAreTheGamesFromTheNextLoadOn) {
  // In order: the close button, the countdown and the earned text. The {0} is replaced by the
  // seconds left, here 3.
  house_->SetHouseWording({"Kapat", "Ödül {0} sn sonra", "Ödül kazanıldı"});
  LoadAndShow(AdFormat::Rewarded);
  HouseAdPanel* panel = Panel();
  ASSERT_TRUE(panel);
  StepSeconds(2.5f);
  EXPECT_EQ(panel->StatusText(), "Ödül 3 sn sonra");
  EXPECT_EQ(panel->GetTransform().Find("Shade/Card/CloseButton/Caption")->Object().GetComponent<Label>()->text, "Kapat");
  StepSeconds(2.6f);
  EXPECT_EQ(panel->StatusText(), "Ödül kazanıldı");
}

TEST_F(HouseAdPlatformTest, TheGameStandsStillBehindThePanelAndGetsItsClockBack) {
  struct Case {
    const char* what;
    float before;
    // What the game sets while the panel is up, if anything. Such a value must win over the one
    // the panel would put back.
    std::optional<float> changedMeanwhile;
    float after;
  };
  const Case cases[] = {
      {"running", 1.0f, std::nullopt, 1.0f},
      {"slowed", 0.5f, std::nullopt, 0.5f},
      {"paused already", 0.0f, std::nullopt, 0.0f},
      {"set by the game meanwhile", 1.0f, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Time::SetTimeScale(c.before);
    LoadAndShow(AdFormat::Interstitial);
    ASSERT_TRUE(Panel());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    StepSeconds(2.1f);
    if (c.changedMeanwhile) Time::SetTimeScale(*c.changedMeanwhile);
    Panel()->Close();
    // Checked before any further frame, so the clock has to be back when Close returns. In the
    // last case 0.25 stays and the earlier 1 is not restored.
    EXPECT_EQ(Time::TimeScale(), c.after);
    // Lets the closed panel go, so that Panel() finds the new one in the next case.
    Step(2);
  }
}

TEST_F(HouseAdPlatformTest, APanelRemovedWithoutItsButtonStillReportsTheClose) {
  LoadAndShow(AdFormat::Interstitial);
  ASSERT_TRUE(Panel());
  // Takes the panel away the way other game code might, without Close, so the report and the clock
  // must not depend on the button.
  W().Destroy(Panel()->Object());
  Step(2);
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "and gives the clock back";
}

TEST_F(HouseAdPlatformTest, TheBannerIsAThinStripAtTheTopUntilDestroyed) {
  std::unique_ptr<PlatformBanner> banner =
      AdService::CreateBanner("ca-app-pub-1/3", BannerSize::Standard, BannerPosition::Top);
  // The game sees only PlatformBanner; the cast reaches Strip(), which is null while nothing is on
  // screen.
  auto* house = dynamic_cast<HouseAdBanner*>(banner.get());
  ASSERT_TRUE(house);
  EXPECT_EQ(house->Strip(), nullptr) << "shown once loaded";
  banner->Load(AdRequest{});
  Step();
  ASSERT_TRUE(house->Strip());
  SceneObject* strip = W().Find("Strip");
  ASSERT_TRUE(strip);
  const Rect2D r = strip->GetComponent<UiRect>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.y, 0.0f);
  // Half a pixel of play allows for rounding in the layout's scaling.
  EXPECT_NEAR(r.width, static_cast<float>(Screen::Width()), 0.5f);
  EXPECT_LT(r.height, Screen::Height() * 0.1f);
  EXPECT_GT(r.height, 0.0f);
  banner->Destroy();
  Step();
  EXPECT_EQ(house->Strip(), nullptr);
}

TEST_F(HouseAdPlatformTest, WithNoFillTheBannerStaysEmpty) {
  Prefs::SetInt("AdFill", 0);
  std::unique_ptr<PlatformBanner> banner =
      AdService::CreateBanner("ca-app-pub-1/3", BannerSize::Standard, BannerPosition::Top);
  banner->Load(AdRequest{});
  Step();
  EXPECT_EQ(dynamic_cast<HouseAdBanner*>(banner.get())->Strip(), nullptr);
  // A banner has no load callback here, so the missing fill shows up only as a warning and an
  // empty strip.
  EXPECT_TRUE(log_.Contains("no fill", LogLevel::Warning));
}

TEST_F(HouseAdPlatformTest, TheTextsTakeTurns) {
  EXPECT_EQ(house_->PeekText(), "Hide in the wardrobe when it hunts you");
  LoadAndShow(AdFormat::Interstitial);
  // Peeking does not use up a turn; the load did. This text is therefore the one the second panel
  // shows, and after that the turn wraps round to the first.
  EXPECT_EQ(house_->PeekText(), "A shot stuns it");
  StepSeconds(2.1f);
  Panel()->Close();
  Step(2);
  LoadAndShow(AdFormat::Interstitial);
  EXPECT_EQ(Panel()->GetSettings().text, "A shot stuns it");
  EXPECT_EQ(house_->PeekText(), "Hide in the wardrobe when it hunts you");
}

}  // namespace
}  // namespace engine
