/*
 * Runs the advertisement manager against the house platform and follows an advertisement from
 * loading to closing. Launching loads the first scene and steps until the launch advertisement is
 * up as a panel in the world. Closing a panel brings the menu banner back and loads the next
 * advertisement, so the tests alternate between showing, closing and looking at what is ready.
 * Preferences that affect loading must be set before the launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/services/HouseAdBanner.h"
#include "engine/services/HouseAdPanel.h"
#include "engine/services/HouseAdPlatform.h"
#include "engine/ui/Label.h"
#include "game/status/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::HouseAdPanel;

// The manager over the desktop's own house advertisements, as the game runs on a computer.
class AdManagerDesktopTest : public testing::AdsTest {
 protected:
  // Set before any scene is loaded, because the manager starts requesting during the launch.
  AdManagerDesktopTest() { engine::AdService::SetPlatform(std::make_shared<engine::HouseAdPlatform>()); }

  AdManager& LaunchOnDesktop() {
    W().LoadSceneNow(0);
    Step(3);  // initialised, then loaded: each answer takes a frame
    return *AdManager::Instance();
  }
  // Looked up afresh on each call, since a closed panel must not be reused; null when no
  // advertisement is showing.
  HouseAdPanel* Panel() { return W().FindObjectOfType<HouseAdPanel>(); }
  bool BannerShown() { return W().Find("HouseAdBanner") != nullptr; }
  // Lets just over two seconds pass, closes the panel, then gives two frames for the close to be
  // handled and the next load to be answered. A failed assertion here leaves only this helper, and
  // the calling test carries on.
  void CloseAfterTwoSeconds() {
    StepSeconds(2.1f);
    ASSERT_TRUE(Panel());
    ASSERT_TRUE(Panel()->Close());
    Step(2);
  }
};

TEST_F(AdManagerDesktopTest, TheLaunchAdvertisementIsAHousePanelAndTheMenuBannerFollowsItsClose) {
  AdManager& ads = LaunchOnDesktop();
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->GetSettings().format, AdFormat::AppOpen);
  const std::string& tip = Panel()->GetSettings().text;
  EXPECT_NE(std::find(ads.houseAdTips.begin(), ads.houseAdTips.end(), tip), ads.houseAdTips.end()) << "one of ours";
  EXPECT_FALSE(BannerShown()) << "not under a full-screen advertisement";
  CloseAfterTwoSeconds();
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(ads.appOpenAd->CanShowAd()) << "the next one is loaded";
}

TEST_F(AdManagerDesktopTest, AfterTheLanguageIsSwitchedTheNextAdvertisementLoadedIsWordedInIt) {
  engine::Prefs::SetInt(PrefKeys::kLanguage, 0);
  AdManager& ads = LaunchOnDesktop();
  CloseAfterTwoSeconds();
  // Needs a panel on screen, so each use comes after an assertion that there is one.
  const auto closeWord = [this] {
    return Panel()->GetTransform().Find("Shade/Card/CloseButton/Caption")->Object().GetComponent<engine::Label>()->text;
  };
  // The interstitial was already loaded during the launch and keeps its English caption. Only the
  // one loaded after it closes is worded in the new language.
  engine::Prefs::SetInt(PrefKeys::kLanguage, 1);  // switched in the settings
  ads.ShowInterstitial([] {});
  Step();
  ASSERT_TRUE(Panel());
  EXPECT_EQ(closeWord(), "Close") << "loaded at the launch, in the language of then";
  CloseAfterTwoSeconds();  // the next one loads now
  ads.ShowInterstitial([] {});
  Step();
  ASSERT_TRUE(Panel());
  EXPECT_EQ(closeWord(), "Kapat");
  EXPECT_EQ(Panel()->GetSettings().text, "Seni avlarken dolaba saklan") << "the tips follow, from the first again";
  EXPECT_EQ(ads.houseAdTips.front(), "Seni avlarken dolaba saklan");
}

TEST_F(AdManagerDesktopTest, AnInterstitialRunsItsActionWhenThePlayerClosesItAndANewOneIsReadyAfter) {
  AdManager& ads = LaunchOnDesktop();
  CloseAfterTwoSeconds();
  int closed = 0;
  ads.ShowInterstitial([&closed] { ++closed; });
  Step();
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->GetSettings().format, AdFormat::Interstitial);
  EXPECT_FALSE(BannerShown());
  // The action waits for the close and must not run while the panel is still up.
  EXPECT_EQ(closed, 0);
  CloseAfterTwoSeconds();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(ads.interstitialAd->CanShowAd());
}

TEST_F(AdManagerDesktopTest, WithNoFillEveryRequestFallsThroughAtOnce) {
  // Has to come before the launch, so that the very first requests already go unfilled.
  engine::Prefs::SetInt("AdFill", 0);
  AdManager& ads = LaunchOnDesktop();
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_TRUE(log_.Contains("Interstitial yüklenemedi: No fill", engine::LogLevel::Warning));
  int closed = 0;
  ads.ShowInterstitial([&closed] { ++closed; });
  // There is no step in between: with nothing loaded, the action runs inside the call itself, so
  // the game is not left waiting for a close.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.IsRewardedReady());
}

}  // namespace
}  // namespace game
