#pragma once
// The main menu: a short loading panel, then the menu; after a won run the congratulations
// panel (once), the golden trophy and the best and last run times; from the second start of
// the menu on a rating prompt until the player has answered it; and the level behind an
// interstitial advertisement with the loading panel. Five panel groups make the menu: main
// menu, credits, loading, congratulations and rate-us (an overlay that ShowOnly leaves alone).
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/ReviewPlatform.h"

namespace engine {
class AudioSource;
class Label;
class PanelGroup;
class ReviewService;
}  // namespace engine

namespace game {

class MenuController : public engine::Component {
 public:
  MenuController();
  ~MenuController() override;

  engine::Ref<engine::PanelGroup> menuGroup, creditsGroup, loadingGroup, congratulationsGroup, rateUsGroup;
  engine::Ref<engine::AudioSource> uiAudioSource;
  engine::AudioClipPtr buttonClip;
  float loadingDelay = 1.0f;
  // The golden trophy, hidden by the scene until the player has won once.
  engine::Ref<engine::SceneObject> GoldenBazu;
  // The run times, in the 3D scene (hidden while the settings panel is open).
  engine::Ref<engine::Label> timeText;

  std::unique_ptr<engine::ReviewService> reviewManager;
  std::optional<engine::ReviewInfo> playReviewInfo;

  void OnPlayClicked();
  void OnCreditsClicked();
  void OnBackToMenu();
  void OnCongratulationsClicked();
  void OnRateUsConfirm();
  void OnRateUsClosed();

  static void HideGroup(const engine::Ref<engine::PanelGroup>& group);
  static void ShowGroup(const engine::Ref<engine::PanelGroup>& group);
  void ShowOnly(const engine::Ref<engine::PanelGroup>& target);
  void PlayButtonSound();
  engine::Sequence LoadSceneWithLoading(int sceneIndex);
  static float GetLastRunTime();
  static float GetBestRunTime();
  void UpdateRunTimes();
  // "mm:ss:mmm" of whole milliseconds, each field at least two digits ("01:05:500", "01:01:62").
  static std::string FormatTime(float seconds);
  // The run-time text for these two times ("?" for 0 or less).
  static std::string RunTimesText(float best, float last);

  // Starts of the menu so far, as this start counted them.
  int OpenCount() const { return openCount_; }
  // The panels shown now, in the order menu, credits, loading, congratulations, rateUs ("menu,rateUs").
  std::string ShownPanels() const;
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;

 private:
  engine::Sequence InitialLoading();
  engine::Sequence ReviewFlow();

  int openCount_ = 0;
  bool playRequested_ = false;
  bool requestDone_ = false;
  bool launchDone_ = false;
  engine::ReviewErrorCode requestError_ = engine::ReviewErrorCode::NoError;
};

}  // namespace game
