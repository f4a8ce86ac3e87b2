/*
 * Checks which advertisements the manager has up as scenes change and full-screen advertisements
 * open and close. The tests play the SDK's side by hand: the fixture opens the menu, whose scene
 * makes the manager, and the test platform then completes or fails loads and closes
 * advertisements. Such an answer takes effect at the next Step, so a check that depends on one
 * comes after a step. Delays are tested from both sides, by stepping to just short of them and
 * then just past. The last two tests look at settings and open no scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/services/HouseAdPlatform.h"
#include "game/status/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using engine::AdFormat;
using testing::AdsTest;

using AdManagerLifetimeTest = AdsTest;

TEST_F(AdManagerLifetimeTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsAdvertisements) {
  AdManager& first = Ready();
  EXPECT_TRUE(first.Object().SurvivesSceneLoad());
  // Kept to compare by identity later: the surviving manager must hold the very same loaded
  // advertisement, not an equal one loaded afresh.
  const auto interstitial = first.interstitialAd;
  LoadScene(1);
  LoadScene(0);  // the menu brings a second manager
  EXPECT_EQ(AdManager::Instance(), &first);
  EXPECT_EQ(W().FindObjectsOfType<AdManager>().size(), 1u);
  EXPECT_EQ(first.interstitialAd, interstitial);
  EXPECT_EQ(sdk_->initialiseCalls, 1) << "the copy never initialised the SDK";
  StepSeconds(0.6f);
  EXPECT_EQ(sdk_->LiveBanners(), 1) << "the first still shows the menu's banner";
}

// The steps bracket the half second: 0.55 s is just past it. After the return to the menu 0.3 s is
// too early and 0.6 s in total is enough, so the delay starts again with each menu load.
TEST_F(AdManagerLifetimeTest, TheBannerShowsHalfASecondIntoTheMenuAndOnlyThere) {
  AdManager& ads = Launch();
  EXPECT_EQ(sdk_->LiveBanners(), 0);
  StepSeconds(0.55f);
  ASSERT_EQ(sdk_->LiveBanners(), 1);
  const auto& banner = *sdk_->banners.back();
  EXPECT_EQ(banner.unitId, ads.bannerAdUnitId);
  EXPECT_EQ(banner.position, engine::BannerPosition::Top);
  EXPECT_EQ(banner.loads, 1);
  LoadScene(1);
  EXPECT_EQ(sdk_->LiveBanners(), 0) << "the level hides it at once";
  StepSeconds(2.0f);
  EXPECT_EQ(sdk_->LiveBanners(), 0);
  LoadScene(0);
  StepSeconds(0.3f);
  EXPECT_EQ(sdk_->LiveBanners(), 0);
  StepSeconds(0.3f);
  EXPECT_EQ(sdk_->LiveBanners(), 1);
  ads.ShowBanner();
  // Two visits to the menu made two banners; a third entry would mean ShowBanner had made another
  // over the live one.
  EXPECT_EQ(sdk_->banners.size(), 2u) << "a banner that exists is not made again";
}

TEST_F(AdManagerLifetimeTest, AFullScreenAdvertisementHidesTheBannerAndTheMenusDelayedBannerWaitsForItsClose) {
  AdManager& ads = Ready();
  // Ready takes just a few frames, so the menu's delayed banner is still to come when the
  // interstitial opens. The full second stepped next runs past the moment it was due.
  ads.ShowInterstitial(nullptr);  // within the menu's first half second
  StepSeconds(1.0f);
  EXPECT_EQ(sdk_->LiveBanners(), 0) << "no banner over a full-screen advertisement";
  Side(AdFormat::Interstitial).Close();
  LoadScene(0);
  StepSeconds(0.6f);
  EXPECT_EQ(sdk_->LiveBanners(), 1);
  ads.ShowRewarded(nullptr);
  EXPECT_EQ(sdk_->LiveBanners(), 0);
}

TEST_F(AdManagerLifetimeTest, TheLaunchAppOpenShowsAsSoonAsItLoadsAndOnlyThen) {
  AdManager& ads = Launch();
  StepSeconds(0.6f);
  ASSERT_EQ(sdk_->LiveBanners(), 1);
  ads.OnFocus(true);
  EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), 0) << "focus does nothing before the launch advertisement";
  // The launch advertisement shows from inside its own load answer, with no call from the test;
  // showing it clears initialAppOpenPending and takes the banner down.
  Fill(AdFormat::AppOpen);
  EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), 1);
  EXPECT_FALSE(ads.initialAppOpenPending);
  EXPECT_EQ(sdk_->LiveBanners(), 0);
  Side(AdFormat::AppOpen).Close();
  // A single frame brings the banner back, so the menu's half-second delay does not apply after a
  // close.
  Step();
  EXPECT_EQ(sdk_->LiveBanners(), 1) << "closed over the menu: the banner is back at once";
  EXPECT_EQ(sdk_->WaitingLoads(AdFormat::AppOpen), 1) << "and a new one loads";
}

TEST_F(AdManagerLifetimeTest, ALaunchAppOpenThatCannotShowLeavesTheBannerAndStaysPending) {
  AdManager& ads = Launch();
  StepSeconds(0.6f);
  // CompleteLoad is used rather than Fill because Fill steps at once. The advertisement must be
  // made unshowable before the step that hands it to the manager.
  auto ad = sdk_->CompleteLoad(AdFormat::AppOpen);
  ad->canShow = false;
  Step();
  EXPECT_TRUE(ads.initialAppOpenPending);
  EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), 0);
  EXPECT_EQ(sdk_->LiveBanners(), 1) << "nothing was shown, so nothing hides the banner";
  ad->canShow = true;
  // The advertisement could show now, but initialAppOpenPending is still set, and focus opens
  // nothing while it is.
  ads.OnFocus(true);
  EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), 0) << "still waiting for a launch advertisement";
}

// The suppression starts with the show and outlasts the close by a second. After the close, 0.9 s
// is still inside it and a further 0.2 s, 1.1 s in all, is past it.
TEST_F(AdManagerLifetimeTest, NoAppOpenWithinASecondOfAFullScreenAdvertisementClosing) {
  AdManager& ads = Ready();
  Fill(AdFormat::AppOpen);
  Side(AdFormat::AppOpen).Close();  // the launch one
  Step();
  // With the launch advertisement used up, this one is kept instead of shown, which gives each
  // focus below something it could open.
  Fill(AdFormat::AppOpen);
  ASSERT_TRUE(ads.appOpenAd->CanShowAd());
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(engine::AdFormatName(format));
    const int before = ads.ShownCount(AdFormat::AppOpen);
    if (format == AdFormat::Interstitial)
      ads.ShowInterstitial(nullptr);
    else
      ads.ShowRewarded(nullptr);
    EXPECT_TRUE(ads.suppressAppOpen);
    ads.OnFocus(true);
    EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), before) << "not while it shows";
    Side(format).Close();
    Step();
    StepSeconds(0.9f);
    ads.OnFocus(true);
    EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), before) << "not within the second";
    StepSeconds(0.2f);
    EXPECT_FALSE(ads.suppressAppOpen);
    ads.OnFocus(false);
    EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), before) << "losing the focus shows nothing";
    ads.OnFocus(true);
    EXPECT_EQ(ads.ShownCount(AdFormat::AppOpen), before + 1);
    Side(AdFormat::AppOpen).Close();
    Step();
    // Both formats were used up in this round and reload after their close. Filling them again
    // gives the next round the same start, and the app-open one again waits for focus.
    Fill(AdFormat::AppOpen);
    Fill(format);
  }
}

TEST_F(AdManagerLifetimeTest, AnswersForAManagerThatIsGoneDoNothing) {
  Launch();
  engine::World* w = &W();
  w->Destroy(AdManager::Instance()->Object());
  // The step lets the destruction finish before the late answers arrive, so they find no manager.
  Step();
  EXPECT_EQ(AdManager::Instance(), nullptr);
  sdk_->CompleteLoad(AdFormat::Interstitial);
  sdk_->FailLoad(AdFormat::Rewarded, "late");
  Step();
  // A living manager logs this warning for a failed rewarded load, so its absence shows that the
  // answer was dropped.
  EXPECT_FALSE(log_.Contains("Rewarded yüklenemedi"));
}

TEST_F(AdManagerLifetimeTest, TheReportNamesTheLoadedHandlesTheSuppressionAndTheShowsPerFormat) {
  AdManager& ads = Ready();
  ads.ShowInterstitial(nullptr);
  engine::ReportFields fields;
  ads.Report(fields);
  auto get = [&](const char* key) -> const engine::ReportValue* {
    for (const auto& [k, v] : fields.Fields().fields)
      if (k == key) return &v;
    return nullptr;
  };
  ASSERT_TRUE(get("interstitialLoaded") && get("appOpenLoaded") && get("suppressAppOpen") && get("interstitialShown"));
  // The interstitial is on screen at this point and still counts as loaded: its handle is held
  // while it shows. The app-open load has not been answered, so its field is false.
  EXPECT_EQ(std::get<bool>(get("interstitialLoaded")->value), true);
  EXPECT_EQ(std::get<bool>(get("appOpenLoaded")->value), false);
  EXPECT_EQ(std::get<bool>(get("suppressAppOpen")->value), true);
  EXPECT_EQ(std::get<long long>(get("interstitialShown")->value), 1);
  EXPECT_EQ(std::get<long long>(get("rewardedShown")->value), 0);
}

// The form is "ca-app-pub-", digits, a slash, digits. Each bad case breaks one part: no digits
// before or after the slash, "~" for the slash, a missing prefix, a letter among the digits,
// nothing at all.
TEST_F(AdManagerLifetimeTest, UnitIdsMustHaveTheSdksForm) {
  struct Case {
    const char* id;
    bool ok;
  };
  const Case cases[] = {
      {"ca-app-pub-3940256099942544/1033173712", true},
      {"ca-app-pub-1/2", true},
      {"ca-app-pub-/2", false},
      {"ca-app-pub-12/", false},
      {"ca-app-pub-12~34", false},
      {"pub-12/34", false},
      {"ca-app-pub-1a/2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AdManager::IsUnitId(c.id), c.ok) << c.id;
  AdManager defaults;
  for (const std::string* id : {&defaults.appOpenAdUnitId, &defaults.interstitialAdUnitId, &defaults.rewardedAdUnitId,
                                &defaults.bannerAdUnitId})
    EXPECT_TRUE(AdManager::IsUnitId(*id)) << *id;
}

// The setting is declared twice, as the platform's enum and as the game's key, and nothing but
// this test ties the numbers together. A change to Serve, NoFill or Expire has to be made in the
// key's fallback or range as well.
TEST_F(AdManagerLifetimeTest, TheHouseAdvertisementsSettingIsAKeyOfTheGameWithTheSameDefault) {
  const engine::HouseAdPlatform house;
  const PrefKeys::Key* key = PrefKeys::Find(house.fillKey);
  ASSERT_TRUE(key) << "the command line can set it";
  EXPECT_EQ(key->fallback, static_cast<int>(engine::HouseAdPlatform::Fill::Serve));
  EXPECT_EQ(key->min, static_cast<int>(engine::HouseAdPlatform::Fill::NoFill));
  EXPECT_EQ(key->max, static_cast<int>(engine::HouseAdPlatform::Fill::Expire));
}

}  // namespace
}  // namespace game
