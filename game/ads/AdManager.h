#pragma once
// The one component that talks to the advertising SDK, for the whole application: it survives
// scene changes (a later copy, such as the menu's when the menu loads again, removes itself).
// It keeps one loaded advertisement of each full-screen format ready (app-open, interstitial,
// rewarded) and loads a new one after each has been shown; shows an app-open one at launch and
// when the game gets the focus back, but not within 1 s (game time) of a full-screen one
// closing; keeps the banner to the menu scene; and hides the banner under every full-screen
// advertisement. A failed load is logged and not retried. Every SDK answer reaches it on the
// main thread (engine::AdService), and none acts once it is gone.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/services/AdService.h"

namespace engine {
struct SceneInfo;
}

namespace game {

class AdManager : public engine::Component {
 public:
  static AdManager* Instance();

  // While true, getting the focus back shows no app-open advertisement.
  bool suppressAppOpen = false;
  // The SDK's unit ids, "ca-app-pub-<publisher>/<unit>"; the defaults are the SDK's own test units.
  std::string appOpenAdUnitId = "ca-app-pub-3940256099942544/9257395921";
  std::string interstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";
  std::string rewardedAdUnitId = "ca-app-pub-3940256099942544/5224354917";
  std::string bannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
  // What the desktop's house advertisements show, one after another.
  std::vector<std::string> houseAdTips = DefaultHouseAdTips();

  // The loaded advertisement of each format; replaced by each successful load, never cleared.
  std::shared_ptr<engine::FullScreenAd> appOpenAd;
  std::shared_ptr<engine::FullScreenAd> interstitialAd;
  std::shared_ptr<engine::FullScreenAd> rewardedAd;
  std::unique_ptr<engine::PlatformBanner> bannerView;
  bool initialAppOpenPending = true;

  // Shows an interstitial when one is ready and runs `onClosed` once it closes; otherwise runs
  // `onClosed` at once. `onClosed` runs exactly once either way.
  void ShowInterstitial(std::function<void()> onClosed);
  // Shows a rewarded advertisement when one is ready; `onReward` runs only when the reward is
  // earned. With none ready it logs and does nothing else.
  void ShowRewarded(std::function<void()> onReward);
  bool IsRewardedReady() const;
  void EnableAppOpen();
  void ShowBanner();
  void HideBanner();
  void LoadAppOpenAd();
  void LoadInterstitial();
  void LoadRewardedAd();

  // Advertisements of a format this manager has shown.
  int ShownCount(engine::AdFormat format) const { return shown_[static_cast<size_t>(format)]; }
  // A full-screen advertisement is on the screen now.
  bool FullScreenOpen() const { return fullScreenOpen_; }
  static bool IsUnitId(const std::string& text);
  static std::vector<std::string> DefaultHouseAdTips();

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 public:
  void OnFocus(bool focused) override;

 private:
  void OnSceneLoaded(const engine::SceneInfo& scene);
  // The house advertisements' words, and the game's own tips (not tips set by hand), in the
  // player's language, should it have changed in the settings; before each load, and at each
  // scene load for the banner.
  void FollowLanguage();
  void OnAppOpenClosed();
  void Load(engine::AdFormat format, const std::string& unitId);
  void OnLoaded(engine::AdFormat format, std::shared_ptr<engine::FullScreenAd> ad, const engine::AdError* error);
  void ShowAppOpen();
  // Shows `ad` with the close handling the interstitial and the rewarded format share.
  void ShowFullScreen(const std::shared_ptr<engine::FullScreenAd>& ad, std::function<void()> onClosed,
                      std::function<void()> onReward);
  void OnFullScreenClosed(engine::AdFormat format, const std::shared_ptr<engine::FullScreenAd>& ad, int handlerId,
                          const std::function<void()>& onClosed);
  // The banner's delayed show after the menu loads, unless the menu is gone or covered since.
  void ShowBannerIfStillMenu();
  std::shared_ptr<engine::FullScreenAd>& Slot(engine::AdFormat format);

  std::array<int, engine::kAdFormatCount> shown_{};
  bool fullScreenOpen_ = false;
  bool initialised_ = false;
  int sceneLoadedId_ = 0;
  int appOpenClosedId_ = 0;
};

}  // namespace game
