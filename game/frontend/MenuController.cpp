/*
 * Runs the menu by switching panel groups, with what must outlast it kept in Prefs. OnStart shows
 * the loading panel and counts the start; InitialLoading then brings up the menu or the
 * congratulations and the records. Button handlers change panels through ShowOnly, while the
 * rating prompt is shown and hidden on its own. Work that has to wait runs as sequences: the level
 * load, started from the advertisement's callback, and the review flow, whose callbacks only set
 * flags that the sequence polls.
 */
#include "game/frontend/MenuController.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/device/FramePacing.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "game/ads/AdManager.h"
#include "game/language/ScreenTexts.h"
#include "game/status/PrefKeys.h"

namespace game {
using namespace engine;

namespace {
constexpr float kFirstLoadingSeconds = 0.5f;
constexpr int kLevelScene = 1;
}  // namespace

// Constructor and destructor are defined here because the header only declares ReviewService, and
// the unique_ptr needs the full type to delete it.
MenuController::MenuController() = default;
MenuController::~MenuController() = default;

void MenuController::OnStart() {
  FramePacing::SetTargetFrameRate(120);
  Time::SetTimeScale(1.0f);  // whatever the level left it at
  HideGroup(menuGroup);
  HideGroup(creditsGroup);
  HideGroup(congratulationsGroup);
  ShowGroup(loadingGroup);
  StartSequence(InitialLoading());
  openCount_ = Prefs::GetInt(PrefKeys::kOpenCount, 0) + 1;
  // Stored at once, so the next start sees it: with nothing saved the count is 1 and no prompt
  // appears, and the next start reaches 2.
  Prefs::SetInt(PrefKeys::kOpenCount, openCount_);
  if (openCount_ >= 2 && Prefs::GetInt(PrefKeys::kRatedOrClosed, 0) == 0) ShowGroup(rateUsGroup);
}

Sequence MenuController::InitialLoading() {
  co_await Wait(kFirstLoadingSeconds);
  ShowOnly(menuGroup);
  if (Prefs::GetInt(PrefKeys::kGameWon, 0) == 1) {
    // Cleared as soon as it is read, so the next menu start does not congratulate again. kAllWons
    // is left alone, which keeps the trophy and the run times on later starts.
    Prefs::SetInt(PrefKeys::kGameWon, 0);
    PlayButtonSound();
    ShowOnly(congratulationsGroup);
  }
  if (Prefs::GetInt(PrefKeys::kAllWons, 0) >= 1) {
    if (GoldenBazu) GoldenBazu->SetActive(true);
    UpdateRunTimes();
  }
}

// ---------------------------------------------------------------- buttons

void MenuController::OnPlayClicked() {
  if (playRequested_) return;  // one level load, however often Play is pressed meanwhile
  // Stays set for the rest of this menu's life, since a successful press ends in leaving the
  // scene.
  playRequested_ = true;
  // The advertisement may call back after this menu is gone. The callback therefore holds a Ref
  // and checks it instead of using a bare pointer.
  const Ref<MenuController> self(this);
  auto load = [self] {
    MenuController* m = self.Get();
    if (!m) return;
    m->PlayButtonSound();
    m->StartSequence(m->LoadSceneWithLoading(kLevelScene));
  };
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(load);
  else load();  // no advertising in this scene: straight on
}

void MenuController::OnCreditsClicked() {
  PlayButtonSound();
  ShowOnly(creditsGroup);
}

void MenuController::OnBackToMenu() {
  PlayButtonSound();
  ShowOnly(menuGroup);
}

void MenuController::OnCongratulationsClicked() {
  PlayButtonSound();
  ShowOnly(congratulationsGroup);
}

void MenuController::OnRateUsConfirm() {
  PlayButtonSound();
  StartSequence(ReviewFlow());
}

void MenuController::OnRateUsClosed() {
  PlayButtonSound();
  HideGroup(rateUsGroup);
  // Closing the prompt counts as an answer, so it is not shown on later starts.
  Prefs::SetInt(PrefKeys::kRatedOrClosed, 1);
}

// ---------------------------------------------------------------- panels

void MenuController::HideGroup(const Ref<PanelGroup>& group) {
  if (group) group->Hide();
}

void MenuController::ShowGroup(const Ref<PanelGroup>& group) {
  if (group) group->Show();
}

void MenuController::ShowOnly(const Ref<PanelGroup>& target) {
  HideGroup(menuGroup);
  HideGroup(creditsGroup);
  HideGroup(loadingGroup);
  HideGroup(congratulationsGroup);
  ShowGroup(target);
  // The settings panel is not quite opaque: the bright run times of the scene behind it would
  // read through it, so they are hidden while it is open.
  if (engine::Label* times = timeText.Get()) times->SetEnabled(target.Get() != creditsGroup.Get());
}

void MenuController::PlayButtonSound() {
  if (uiAudioSource && buttonClip) uiAudioSource->PlayOneShot(buttonClip);
}

Sequence MenuController::LoadSceneWithLoading(int sceneIndex) {
  ShowOnly(loadingGroup);
  // The wait lets the loading panel be seen before the scene load begins.
  co_await Wait(loadingDelay);
  GetWorld().LoadScene(sceneIndex);
}

// ---------------------------------------------------------------- review

Sequence MenuController::ReviewFlow() {
  reviewManager = std::make_unique<ReviewService>();
  // Reset before the request goes out, so that neither an earlier flow's result ends the waits
  // early nor a prompt answer is wiped.
  requestDone_ = launchDone_ = false;
  reviewManager->RequestReviewFlow([this](ReviewErrorCode code, std::optional<ReviewInfo> info) {
    requestError_ = code;
    playReviewInfo = info;
    requestDone_ = true;
  });
  co_await WaitUntil([this] { return requestDone_; });
  // A failed request hides the prompt without storing an answer, so it returns on the next menu
  // start.
  if (requestError_ != ReviewErrorCode::NoError) {
    Log::Warning(Str("Review Flow Request Error: ", ReviewErrorName(requestError_)));
    HideGroup(rateUsGroup);
    co_return;
  }
  reviewManager->SetThanksText(Say(ScreenText::ReviewThanks));
  // Reading the info here relies on the request delivering it whenever it reports NoError.
  reviewManager->LaunchReviewFlow(*playReviewInfo, [this] { launchDone_ = true; });
  co_await WaitUntil([this] { return launchDone_; });
  HideGroup(rateUsGroup);
  // The launch callback carries no result, so a finished flow counts as answered whatever the
  // player did in it.
  Prefs::SetInt(PrefKeys::kRatedOrClosed, 1);
}

// ---------------------------------------------------------------- records

float MenuController::GetLastRunTime() { return Prefs::GetFloat(PrefKeys::kLastRunTime, 0.0f); }
float MenuController::GetBestRunTime() { return Prefs::GetFloat(PrefKeys::kBestRunTime, 0.0f); }

void MenuController::UpdateRunTimes() {
  if (timeText) timeText->SetText(RunTimesText(GetBestRunTime(), GetLastRunTime()));
}

std::string MenuController::RunTimesText(float best, float last) {
  const std::string bestText = best > 0.0f ? FormatTime(best) : "?";
  const std::string lastText = last > 0.0f ? FormatTime(last) : "?";
  return Say(ScreenText::RunTimes, {bestText, lastText});
}

std::string MenuController::FormatTime(float seconds) {
  // In double, so that a time like 65.5 s is exactly 65500 ms; a stored time beyond any run
  // (up to the largest float) stays within the integer.
  const double ms = std::floor(static_cast<double>(seconds) * 1000.0);
  // Zero, negative and NaN times all fail the comparison and become 0. The cap of 9.0e15 lies well
  // inside the 64-bit range, so the cast is defined even for infinity.
  const int64_t m = ms > 0.0 ? static_cast<int64_t>(std::fmin(ms, 9.0e15)) : 0;
  char text[64];
  // 65500 ms splits into 1, 5 and 500. Minutes do not roll over into hours: 3661 s reads
  // "61:01:00".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(m / 60000),
                static_cast<long long>((m / 1000) % 60), static_cast<long long>(m % 1000));
  return text;
}

std::string MenuController::ShownPanels() const {
  std::string shown;
  // The table holds pointers to the members, so no Ref is copied, and its order is the order of
  // the names in the result.
  const std::pair<const char*, const Ref<PanelGroup>*> groups[] = {{"menu", &menuGroup},
                                                                   {"credits", &creditsGroup},
                                                                   {"loading", &loadingGroup},
                                                                   {"congratulations", &congratulationsGroup},
                                                                   {"rateUs", &rateUsGroup}};
  // A group counts as shown only when it is assigned and its alpha is at least 1, so a
  // half-transparent panel is left out.
  for (const auto& [name, group] : groups)
    if (*group && (*group)->alpha >= 1.0f) {
      if (!shown.empty()) shown += ',';
      shown += name;
    }
  return shown;
}

void MenuController::Report(ReportFields& f) const {
  f.Set("shownPanels", ShownPanels());
  f.Set("timeText", timeText ? timeText->text : std::string());
  f.Set("openCount", openCount_);
  f.Set("goldenBazuShown", GoldenBazu && GoldenBazu->ActiveSelf());
}

}  // namespace game
