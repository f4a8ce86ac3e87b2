/*
 * Keeps the state of one run and turns game events and button presses into panels, stored
 * preferences and scene loads. Losing the last life leads to TriggerGameOver, which stops the
 * timer, starts the panel's fade and then turns to the advertising; from there replay and menu
 * load a scene, while a revive hides the panel and refills the lives. Sensitivity steps start from
 * the stored value and are written back before the look pad reloads it. Callbacks handed to the
 * advertising hold a Ref to the manager and test it, since the manager may be gone when they run.
 */
#include "game/status/GameStatusManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/device/FramePacing.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/ui/VerticalLayout.h"
#include "game/ads/AdManager.h"
#include "game/economy/InfoPanelController.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"
#include "game/status/PrefKeys.h"
#include "game/tools/RevolverGun.h"

namespace game {
using namespace engine;

namespace {
// Panels are optional: an unassigned one is skipped.
void Hide(const Ref<PanelGroup>& group) {
  if (group) group->Hide();
}
void Show(const Ref<PanelGroup>& group) {
  if (group) group->Show();
}
// Hands `onClosed` to the advertising, or runs it at once in a scene without any.
void AfterInterstitial(const std::function<void()>& onClosed) {
  // Without advertising onClosed runs before this returns, so callers must have finished their own
  // work by then.
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(onClosed);
  else onClosed();
}
// What follows the interstitial of a game over: nothing; one action for every game over.
const std::function<void()>& GameOverAction() {
  static const std::function<void()> nothing = [] {};
  return nothing;
}
}  // namespace

GameStatusManager* GameStatusManager::Instance() { return SingleInstance<GameStatusManager>::Get(); }

void GameStatusManager::OnCreate() {
  if (!SingleInstance<GameStatusManager>::Claim(*this)) {
    GetWorld().Destroy(Object());
    // Leaving here keeps the removed manager from adding button handlers or touching the panels.
    return;
  }
  FramePacing::SetTargetFrameRate(60);
  setJoystickSticky();
  timerEnabledOnStart = Prefs::GetInt(PrefKeys::kTimerEnabled, 0) == 1;
  // The number of icons sets the number of lives; an unassigned entry still counts as one.
  currentLives = static_cast<int>(lifeImages.size());
  UpdateLivesUI();
  HideGameOverImmediate();
  if (loadingGroup) loadingGroup->Object().SetActive(false);
  if (replayButton) replayButton->onClick.Add(*this, [this] { OnReplay(); });
  if (menuButton) menuButton->onClick.Add(*this, [this] { OnMenu(); });
  if (sensDownButton) sensDownButton->onClick.Add(*this, [this] { SensDown(); });
  if (sensUpButton) sensUpButton->onClick.Add(*this, [this] { SensUp(); });
  if (reviveButton) reviveButton->onClick.Add(*this, [this] { OnRevive(); });
  // With the setting on, the display is left as the scene has it; counting begins only with
  // StartTimer.
  if (!timerEnabledOnStart && timerRoot) timerRoot->SetActive(false);
  UpdateSensUI(JoystickRight::StoredSensitivity());  // what the look pad will use
  Hide(cameraModeCanvasGroup);
  if (cameraModeButton) cameraModeButton->onClick.Add(*this, [this] { EnterCameraMode(); });
  if (exitCameraModeButton) exitCameraModeButton->onClick.Add(*this, [this] { ExitCameraMode(); });
}

void GameStatusManager::OnUpdate() {
  if (!timerActive) return;
  elapsed += Time::DeltaTime();
  if (timerText) timerText->SetText(FormatRunTime(elapsed));
}

std::string GameStatusManager::FormatRunTime(float seconds) {
  // Stopping at an hour keeps the minutes within two digits. Below it each part is rounded down,
  // so 60 seconds are never shown: 75.5 gives 1 minute, 15 seconds and 50 hundredths, "01:15:50".
  if (seconds >= 3600.0f) return Say(ScreenText::RunTimeLost);
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  const int hundredths = static_cast<int>(std::floor(std::fmod(seconds * 100.0f, 100.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, secs, hundredths);
  return text;
}

void GameStatusManager::setJoystickSticky() {
  PlayerController* player = PlayerController::Instance();
  // Without a registered player that has a movement stick, the stored setting is not applied.
  if (!player || !player->joystickLeft) return;
  player->joystickLeft->sticky = Prefs::GetInt(PrefKeys::kStickJoystick, 0) == 1;
  player->joystickLeft->Init();
}

// ---------------------------------------------------------------- lives

void GameStatusManager::LoseLife() {
  // At zero a further hit changes nothing, so the count never goes negative and the game over is
  // not triggered twice.
  if (currentLives <= 0) return;
  --currentLives;
  UpdateLivesUI();
  if (currentLives == 0 && !isGameOver) TriggerGameOver();
}

void GameStatusManager::ResetLives() {
  currentLives = static_cast<int>(lifeImages.size());
  UpdateLivesUI();
  if (isGameOver) HideGameOverImmediate();
}

void GameStatusManager::UpdateLivesUI() {
  // Icons light from the front of the list: with 2 lives of 3, icons 0 and 1 are on and icon 2 is
  // off.
  for (size_t i = 0; i < lifeImages.size(); ++i)
    if (lifeImages[i]) lifeImages[i]->SetEnabled(static_cast<int>(i) < currentLives);
}

// ---------------------------------------------------------------- timer

void GameStatusManager::StartTimer() {
  elapsed = 0.0f;
  timerActive = true;
  if (timerRoot) timerRoot->SetActive(true);
}

void GameStatusManager::StopTimer() {
  // The elapsed time is kept, so SaveRunTime can still store it after the stop; StartTimer is what
  // clears it.
  timerActive = false;
  if (timerRoot) timerRoot->SetActive(false);
}

// ---------------------------------------------------------------- game over

void GameStatusManager::TriggerGameOver() {
  isGameOver = true;
  StopTimer();
  if (sfxSource && gameOverClip) sfxSource->PlayOneShot(gameOverClip);
  // An earlier fade must end first, or two of them would raise the same panel's alpha.
  fadeRoutine.Stop();
  fadeRoutine = StartSequence(FadeGameOverIn());
  AfterInterstitial(GameOverAction());
}

Sequence GameStatusManager::FadeGameOverIn() {
  Ref<PanelGroup> group = gameOverGroup;
  if (!group) co_return;
  group->Object().SetActive(true);
  group->Hide();
  // Real time: the fade runs even with the game paused.
  while (group && group->alpha < 1.0f) {
    // At the default speed of 2 the fade from 0 to 1 takes half a second.
    group->alpha += Time::UnscaledDeltaTime() * gameOverFadeSpeed;
    co_await NextFrame();
  }
  // The panel may have been destroyed during a wait, so it is tested once more.
  if (group) group->Show();
}

void GameStatusManager::HideGameOverImmediate() {
  // A fade still running would go on raising the alpha and show the panel again after it was
  // hidden.
  fadeRoutine.Stop();
  isGameOver = false;
  if (gameOverGroup) {
    gameOverGroup->Hide();
    gameOverGroup->Object().SetActive(false);
  }
}

void GameStatusManager::OnReplay() {
  PlayClick();
  ShowLoading();
  GetWorld().LoadScene(GetWorld().ActiveScene().number);
}

void GameStatusManager::OnMenu() {
  PlayClick();
  ShowLoading();
  GetWorld().LoadScene(0);
}

void GameStatusManager::ShowLoading() {
  if (!loadingGroup) return;
  // OnCreate switched this object off, so it has to be made active before it can show.
  loadingGroup->Object().SetActive(true);
  loadingGroup->Show();
}

// ---------------------------------------------------------------- pause and camera mode

void GameStatusManager::TogglePause() {
  PlayClick();
  isPaused = !isPaused;
  // At scale 0 the game's time stands still, and with it the run timer, which adds up
  // Time::DeltaTime.
  Time::SetTimeScale(isPaused ? 0.0f : 1.0f);
  if (pauseCanvasGroup) pauseCanvasGroup->Set(isPaused);
  RebuildSensGroup();
}

// Only panels change here. The pause flag and the time scale stay as they are, so a paused game
// remains paused behind the camera view, and ExitCameraMode can simply show the pause panel again.
void GameStatusManager::EnterCameraMode() {
  PlayClick();
  Hide(pauseCanvasGroup);
  Hide(controllesCanvasGroup);
  Show(cameraModeCanvasGroup);
}

void GameStatusManager::ExitCameraMode() {
  PlayClick();
  Hide(cameraModeCanvasGroup);
  Show(controllesCanvasGroup);
  Show(pauseCanvasGroup);
}

// ---------------------------------------------------------------- sensitivity

void GameStatusManager::SensUp() {
  PlayClick();
  const float v = JoystickRight::StoredSensitivity();
  // From 1.75 one step gives 2.0, and further presses stay there. Starting from the stored value
  // means a damaged preference is first replaced by the default.
  ApplySens(std::min(v + step, maxSens));
}

void GameStatusManager::SensDown() {
  PlayClick();
  const float v = JoystickRight::StoredSensitivity();
  ApplySens(std::max(v - step, minSens));
}

void GameStatusManager::ApplySens(float value) {
  // The value is stored first because ReloadSens reads it from the preferences. Without a player
  // it is still stored and shown, and a later look pad can pick it up.
  Prefs::SetFloat(PrefKeys::kLookSens, value);
  PlayerController* player = PlayerController::Instance();
  if (player && player->joystickRight) player->joystickRight->ReloadSens();
  UpdateSensUI(value);
}

void GameStatusManager::UpdateSensUI(float value) {
  if (sensText) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value));
    sensText->SetText(Say(ScreenText::LookSensitivity, {number}));
  }
  // The layout is rebuilt after the text is set, so it works with the new label.
  RebuildSensGroup();
}

void GameStatusManager::RebuildSensGroup() {
  if (sensGroup) VerticalLayout::RebuildTree(sensGroup->Object());
}

// ---------------------------------------------------------------- finish

void GameStatusManager::FinishGame() {
  Prefs::SetInt(PrefKeys::kGameWon, 1);
  Prefs::SetInt(PrefKeys::kAllWons, Prefs::GetInt(PrefKeys::kAllWons, 0) + 1);
  // The win is saved before the delay and the advertisement, so closing the game during either
  // does not lose it.
  Prefs::Save();
  if (winAnimator) winAnimator->SetTrigger("in");
  StartSequence(DelayedFinish());
}

Sequence GameStatusManager::DelayedFinish() {
  // The wait runs on real time, so a time scale of 0 does not hold up the finish.
  co_await WaitRealtime(winDelay);
  const Ref<GameStatusManager> self(this);
  AfterInterstitial([self] {
    if (!self) return;
    self->ShowLoading();
    self->GetWorld().LoadScene(0);
  });
}

// ---------------------------------------------------------------- revive

void GameStatusManager::OnRevive() {
  PlayClick();
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardedReady()) {
    if (InfoPanelController* info = InfoPanelController::Instance())
      info->ShowInfo(Say(ScreenText::NoRewardedAd), 2.0f);
    return;  // the game-over panel stays
  }
  const Ref<GameStatusManager> self(this);
  ads->ShowRewarded([self] {
    GameStatusManager* m = self.Get();
    if (!m) return;
    // This clears isGameOver, so ResetLives below only refills the lives and does not hide the
    // panel a second time. The monster is released last, when the lives are back.
    m->HideGameOverImmediate();
    m->ResetLives();
    if (m->bazuBazuAI) m->bazuBazuAI->SetPassive(false);
  });
}

void GameStatusManager::SaveRunTime() {
  Prefs::SetFloat(PrefKeys::kLastRunTime, elapsed);
  const float best = Prefs::GetFloat(PrefKeys::kBestRunTime, std::numeric_limits<float>::max());
  // Only a strictly shorter run replaces the record: 75.5 beats 90, while an equal time leaves it
  // alone.
  if (best > elapsed) Prefs::SetFloat(PrefKeys::kBestRunTime, elapsed);
  Prefs::Save();
}

// ---------------------------------------------------------------- ammunition

void GameStatusManager::ReloadAmmoText() {
  const RevolverGun* gun = RevolverGun::Instance();
  // Without a revolver the old text stays.
  if (!ammoText || !gun) return;
  // The 5 is fixed text, not read from the gun, so a change of the gun's capacity must be made
  // here too.
  ammoText->SetText(Str(gun->GetCurrentAmmo(), "/5"));
}

void GameStatusManager::PlayClick() {
  if (sfxSource && buttonClickClip) sfxSource->PlayOneShot(buttonClickClip);
}

void GameStatusManager::Report(ReportFields& f) const {
  f.Set("currentLives", currentLives);
  f.Set("isGameOver", isGameOver);
  // True only once the fade has finished; isGameOver is already true when the fade starts.
  f.Set("gameOverShown",
        gameOverGroup && gameOverGroup->Object().ActiveInHierarchy() && gameOverGroup->alpha >= 1.0f);
  f.Set("isPaused", isPaused);
  f.Set("elapsed", elapsed);
  f.Set("timerActive", timerActive);
  f.Set("timerText", timerText ? timerText->text : std::string());
  f.Set("sensText", sensText ? sensText->text : std::string());
}

}  // namespace game
