/*
 * Runs the life of the game's advertisements: load, show, close, load again. Initialise starts one
 * load per full-screen format, OnLoaded fills the format's slot, and the close handlers restore
 * the flags and request the next one. App-open advertisements subscribe to closing when loaded,
 * the other two when shown. suppressAppOpen, fullScreenOpen_ and the active scene's name decide
 * whether a focus change or a menu load may put something on the screen. SDK callbacks hold a Ref,
 * not a bare pointer, and do nothing once the manager is gone.
 */
#include "game/ads/AdManager.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/language/ScreenTexts.h"

namespace game {
namespace {

using engine::AdFormat;

constexpr const char* kMenuScene = "Menu";
constexpr float kEnableAppOpenDelay = 1.0f;
constexpr float kBannerDelay = 0.5f;

// The warning of a failed load, by format (AppOpen, Interstitial, Rewarded); the error follows.
constexpr const char* kLoadFailed[engine::kAdFormatCount] = {
    "App Open yüklenemedi: ", "Interstitial yüklenemedi: ", "Rewarded yüklenemedi: "};

// The game's own tips for the house advertisements.
constexpr ScreenText kOwnTips[] = {ScreenText::TipWardrobe, ScreenText::TipRevolver, ScreenText::TipBreath,
                                   ScreenText::TipFurnace, ScreenText::TipDetector};

bool AllDigits(std::string_view s) {
  // Without this an empty part on either side of the slash would pass as digits.
  if (s.empty()) return false;
  for (const char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

AdManager* AdManager::Instance() { return engine::SingleInstance<AdManager>::Get(); }

std::vector<std::string> AdManager::DefaultHouseAdTips() {
  std::vector<std::string> tips;
  for (const ScreenText tip : kOwnTips) tips.emplace_back(Say(tip));
  return tips;
}

void AdManager::FollowLanguage() {
  // Compares with both languages, so tips set before a language change are still recognised as the
  // game's own.
  const auto ownTip = [](const std::string& text) {
    return std::any_of(std::begin(kOwnTips), std::end(kOwnTips), [&text](ScreenText tip) {
      return text == WordingOf(tip).english || text == WordingOf(tip).turkish;
    });
  };
  engine::AdService::SetHouseWording(
      {Say(ScreenText::AdClose), Say(ScreenText::AdRewardIn), Say(ScreenText::AdRewardEarned)});
  std::vector<std::string> now = DefaultHouseAdTips();
  // One tip that is not the game's own keeps the whole list as it is. An empty list passes all_of
  // and is filled with the defaults.
  if (houseAdTips == now || !std::all_of(houseAdTips.begin(), houseAdTips.end(), ownTip)) return;
  houseAdTips = std::move(now);
  engine::AdService::SetHouseTexts(houseAdTips);
}

bool AdManager::IsUnitId(const std::string& text) {
  constexpr std::string_view kPrefix = "ca-app-pub-";
  if (text.rfind(kPrefix, 0) != 0) return false;
  const std::string_view rest = std::string_view(text).substr(kPrefix.size());
  const size_t slash = rest.find('/');
  // Splits at the first slash; a second one fails the digit test of the right-hand part.
  return slash != std::string_view::npos && AllDigits(rest.substr(0, slash)) && AllDigits(rest.substr(slash + 1));
}

void AdManager::OnCreate() {
  // A later copy leaves before subscribing or starting the SDK. Its sceneLoadedId_ stays 0, so
  // OnDestroy has nothing to remove.
  if (!engine::SingleInstance<AdManager>::Claim(*this)) {
    GetWorld().Destroy(Object());
    return;
  }
  Object().SetSurvivesSceneLoad(true);
  sceneLoadedId_ = GetWorld().sceneLoaded.Add(*this, [this](const engine::SceneInfo& s) { OnSceneLoaded(s); });
  for (const std::string* id : {&appOpenAdUnitId, &interstitialAdUnitId, &rewardedAdUnitId, &bannerAdUnitId})
    if (!IsUnitId(*id)) engine::Log::Warning(engine::Str("Reklam birimi kimliği geçersiz: \"", *id, "\""));
  // Sent here first because FollowLanguage passes the tips on only when it changes them.
  engine::AdService::SetHouseTexts(houseAdTips);
  FollowLanguage();
  const engine::Ref<AdManager> self(this);
  engine::AdService::Initialise([self] {
    AdManager* m = self.Get();
    if (!m) return;
    m->initialised_ = true;
    m->LoadInterstitial();
    m->LoadRewardedAd();
    m->LoadAppOpenAd();
  });
}

void AdManager::OnDestroy() {
  if (sceneLoadedId_) GetWorld().sceneLoaded.Remove(sceneLoadedId_);
  sceneLoadedId_ = 0;
  if (engine::SingleInstance<AdManager>::Get() == this) HideBanner();
}

std::shared_ptr<engine::FullScreenAd>& AdManager::Slot(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return appOpenAd;
    case AdFormat::Interstitial: return interstitialAd;
    // Leaves the switch for the return below it, so the function returns a slot on every path.
    case AdFormat::Rewarded: break;
  }
  return rewardedAd;
}

void AdManager::LoadAppOpenAd() { Load(AdFormat::AppOpen, appOpenAdUnitId); }
void AdManager::LoadInterstitial() { Load(AdFormat::Interstitial, interstitialAdUnitId); }
void AdManager::LoadRewardedAd() { Load(AdFormat::Rewarded, rewardedAdUnitId); }

void AdManager::Load(AdFormat format, const std::string& unitId) {
  FollowLanguage();  // an advertisement takes its words when it loads
  const engine::Ref<AdManager> self(this);
  engine::AdService::Load(
      format, unitId, engine::AdRequest{},
      [self, format](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> error) {
        // The error pointer refers to this callback's own argument, so OnLoaded must not keep it.
        if (AdManager* m = self.Get()) m->OnLoaded(format, std::move(ad), error ? &*error : nullptr);
      });
}

void AdManager::OnLoaded(AdFormat format, std::shared_ptr<engine::FullScreenAd> ad, const engine::AdError* error) {
  // An error counts as failure even if an advertisement came with it. The slot is left alone and
  // still holds the earlier one.
  if (!ad || error) {
    engine::Log::Warning(
        engine::Str(kLoadFailed[static_cast<size_t>(format)], error ? error->message : "no advertisement"));
    return;  // no retry: the format stays empty until one of it closes
  }
  Slot(format) = std::move(ad);
  // The other formats subscribe in ShowFullScreen, where the caller's callbacks are known.
  if (format != AdFormat::AppOpen) return;
  const engine::Ref<AdManager> self(this);
  appOpenClosedId_ = appOpenAd->SubscribeClosed([self] {
    if (AdManager* m = self.Get()) m->OnAppOpenClosed();
  });
  // The launch advertisement. Only one that can be shown takes the banner away.
  if (initialAppOpenPending && appOpenAd->CanShowAd()) {
    // Cleared before showing, so later loads only fill the slot and OnFocus may show from then on.
    initialAppOpenPending = false;
    ShowAppOpen();
  }
}

void AdManager::ShowAppOpen() {
  HideBanner();
  // State is set before Show, so a close reported during that call would not be overwritten
  // afterwards.
  fullScreenOpen_ = true;
  ++shown_[static_cast<size_t>(AdFormat::AppOpen)];
  appOpenAd->Show();
}

void AdManager::OnAppOpenClosed() {
  // The id belongs to the advertisement now in the slot, so it must be removed, and the show error
  // read, before LoadAppOpenAd can replace both.
  if (appOpenAd) appOpenAd->UnsubscribeClosed(appOpenClosedId_);
  fullScreenOpen_ = false;
  if (appOpenAd && appOpenAd->ShowError())
    engine::Log::Warning(engine::Str("App Open gösterilemedi: ", appOpenAd->ShowError()->message));
  LoadAppOpenAd();
  // The scene may have changed while the advertisement was open, so the banner returns only if the
  // menu is active now.
  if (GetWorld().ActiveScene().name == kMenuScene) ShowBanner();
}

void AdManager::OnFocus(bool focused) {
  // Until the launch advertisement has been shown, OnLoaded alone decides when an app-open one
  // appears.
  if (!focused || suppressAppOpen || initialAppOpenPending) return;
  if (appOpenAd && appOpenAd->CanShowAd()) ShowAppOpen();
}

void AdManager::ShowInterstitial(std::function<void()> onClosed) {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    ShowFullScreen(interstitialAd, std::move(onClosed), nullptr);
    return;
  }
  // Nothing to show, so the caller's flow goes on at once; an empty function is allowed.
  if (onClosed) onClosed();
}

bool AdManager::IsRewardedReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdManager::ShowRewarded(std::function<void()> onReward) {
  if (!IsRewardedReady()) {
    engine::Log::Info("Rewarded hazır değil.");
    return;
  }
  ShowFullScreen(rewardedAd, nullptr, std::move(onReward));
}

void AdManager::ShowFullScreen(const std::shared_ptr<engine::FullScreenAd>& ad, std::function<void()> onClosed,
                               std::function<void()> onReward) {
  HideBanner();
  // Stays set until EnableAppOpen runs after the close, so the focus coming back from this
  // advertisement does not bring up another.
  suppressAppOpen = true;
  fullScreenOpen_ = true;
  // The handler is stored with the advertisement, so a shared pointer in it could keep the
  // advertisement alive through itself.
  const std::weak_ptr<engine::FullScreenAd> weak = ad;
  // The handler needs its own id to unsubscribe, but the id exists only once SubscribeClosed
  // returns. The shared int is captured first and filled in afterwards.
  auto id = std::make_shared<int>(0);
  const engine::Ref<AdManager> self(this);
  const AdFormat format = ad->Format();
  *id = ad->SubscribeClosed([self, weak, id, format, onClosed = std::move(onClosed)] {
    if (AdManager* m = self.Get()) m->OnFullScreenClosed(format, weak.lock(), *id, onClosed);
  });
  ++shown_[static_cast<size_t>(format)];
  // Last, so that the close handler and its id are in place before anything can close.
  ad->Show(std::move(onReward));
}

void AdManager::OnFullScreenClosed(AdFormat format, const std::shared_ptr<engine::FullScreenAd>& ad, int handlerId,
                                   const std::function<void()>& onClosed) {
  if (ad) {
    ad->UnsubscribeClosed(handlerId);
    if (ad->ShowError())
      engine::Log::Warning(engine::Str(engine::AdFormatName(format), " gösterilemedi: ", ad->ShowError()->message));
  }
  // Cleared before onClosed, so a callback that asks FullScreenOpen gets false.
  fullScreenOpen_ = false;
  // Runs before the next load is requested, so the callback does not wait for it.
  if (onClosed) onClosed();
  if (format == AdFormat::Rewarded)
    LoadRewardedAd();
  else
    LoadInterstitial();
  // Suppression outlasts the close by 1 s, which covers a focus event arriving just after it.
  Invoke([this] { EnableAppOpen(); }, kEnableAppOpenDelay);
}

void AdManager::EnableAppOpen() { suppressAppOpen = false; }

void AdManager::ShowBanner() {
  // Makes repeated calls harmless: the delayed menu show and a closing app-open advertisement can
  // both ask for the banner, and one is created.
  if (bannerView) return;
  const engine::AdRequest request;
  bannerView =
      engine::AdService::CreateBanner(bannerAdUnitId, engine::BannerSize::Standard, engine::BannerPosition::Top);
  if (bannerView) bannerView->Load(request);
}

void AdManager::HideBanner() {
  if (!bannerView) return;
  bannerView->Destroy();
  // A null bannerView is what lets ShowBanner create a new one.
  bannerView.reset();
}

void AdManager::ShowBannerIfStillMenu() {
  // Checked when the delay ends, not when it starts: within that 0.5 s the player may have left
  // the menu or an advertisement may have opened.
  if (fullScreenOpen_ || GetWorld().ActiveScene().name != kMenuScene) return;
  ShowBanner();
}

void AdManager::OnSceneLoaded(const engine::SceneInfo& scene) {
  // Comes before the delayed ShowBanner, so the banner is created with the current language's
  // words.
  FollowLanguage();
  if (scene.name == kMenuScene)
    Invoke([this] { ShowBannerIfStillMenu(); }, kBannerDelay);
  else
    HideBanner();
}

void AdManager::Report(engine::ReportFields& fields) const {
  // The loaded fields stay true after a showing, because slots are replaced and not cleared;
  // rewardedReady also asks whether the advertisement can still be shown.
  fields.Set("appOpenLoaded", appOpenAd != nullptr);
  fields.Set("interstitialLoaded", interstitialAd != nullptr);
  fields.Set("rewardedLoaded", rewardedAd != nullptr);
  fields.Set("rewardedReady", IsRewardedReady());
  fields.Set("bannerShown", bannerView != nullptr);
  fields.Set("suppressAppOpen", suppressAppOpen);
  fields.Set("initialAppOpenPending", initialAppOpenPending);
  fields.Set("appOpenShown", ShownCount(AdFormat::AppOpen));
  fields.Set("interstitialShown", ShownCount(AdFormat::Interstitial));
  fields.Set("rewardedShown", ShownCount(AdFormat::Rewarded));
}

}  // namespace game
