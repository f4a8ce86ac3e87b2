#pragma once
// The run of the level: lives and their icons, the run timer, game over with replay and menu,
// pause with the look sensitivity, camera mode, and the finish with its records. One per
// level, reached through Instance; a second one removes its own object.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"
#include "game/language/ScreenTextTable.h"

namespace game {

class BazuBazuAI;

class GameStatusManager : public engine::Component {
 public:
  // The registered manager; none once it is destroyed.
  static GameStatusManager* Instance();

  std::vector<engine::Ref<engine::Image>> lifeImages;
  int currentLives = 0;
  bool timerEnabledOnStart = false;
  engine::Ref<engine::SceneObject> timerRoot;
  engine::Ref<engine::Label> timerText;
  float elapsed = 0.0f;
  bool timerActive = false;
  engine::Ref<engine::PanelGroup> gameOverGroup;
  float gameOverFadeSpeed = 2.0f;
  engine::Ref<engine::AudioSource> sfxSource;
  engine::AudioClipPtr gameOverClip;
  engine::Ref<engine::PanelGroup> pauseCanvasGroup;
  bool isPaused = false;
  engine::Ref<engine::Button> replayButton, menuButton, reviveButton;
  engine::Ref<engine::Button> sensUpButton, sensDownButton;
  engine::AudioClipPtr buttonClickClip;
  engine::Ref<engine::Label> sensText;
  engine::Ref<engine::PanelGroup> loadingGroup;
  engine::Ref<engine::Animator> winAnimator;
  float winDelay = 3.0f;
  engine::Ref<engine::Button> cameraModeButton, exitCameraModeButton;
  engine::Ref<engine::PanelGroup> cameraModeCanvasGroup;
  engine::Ref<engine::PanelGroup> controllesCanvasGroup;
  engine::Ref<engine::UiRect> sensGroup;
  bool isGameOver = false;
  engine::SequenceHandle fadeRoutine;
  // The level's monster: the revive wakes it and the revolver stuns it through here.
  engine::Ref<BazuBazuAI> bazuBazuAI;
  // The ammunition display, shown while the revolver is carried: "3/5".
  engine::Ref<engine::SceneObject> ammoPanel;
  engine::Ref<engine::Label> ammoText;

  void LoseLife();
  void ResetLives();
  int GetRemainingLives() const { return currentLives; }
  void UpdateLivesUI();
  void StartTimer();
  void StopTimer();
  void TriggerGameOver();
  void HideGameOverImmediate();
  void OnReplay();
  void OnMenu();
  void ShowLoading();
  void TogglePause();
  void EnterCameraMode();
  void ExitCameraMode();
  void SensUp();
  void SensDown();
  void ApplySens(float value);
  void UpdateSensUI(float value);
  void setJoystickSticky();
  void FinishGame();
  void SaveRunTime();
  // The revive button: after a rewarded advertisement, lives back and the monster awake again.
  void OnRevive();
  // In English; the player reads it in their language.
  static constexpr const char* kNoRewardedMessage = EnglishOf(ScreenText::NoRewardedAd);
  // Writes the revolver's bullets as "N/5".
  void ReloadAmmoText();

  // "mm:ss:hh" for a run time, or "LOSER" (in the player's language) from an hour on.
  static std::string FormatRunTime(float seconds);

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  static constexpr float minSens = 0.5f;
  static constexpr float maxSens = 2.0f;
  static constexpr float step = 0.25f;

  void PlayClick();
  void RebuildSensGroup();
  engine::Sequence FadeGameOverIn();
  engine::Sequence DelayedFinish();
};

}  // namespace game
