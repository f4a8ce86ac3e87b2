#pragma once
// The information panel: a short rich-text message that fades in, stays for a while and fades
// out (the revive without an advertisement, the monster's stun, the ammunition warnings). A new
// message replaces the one on screen at once and fades in again from nothing. Everything runs
// on game time, so a message given while the game is paused waits, unseen, for the pause to end.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class PanelGroup;
}  // namespace engine

namespace game {

class InfoPanelController : public engine::Component {
 public:
  // The level's panel; null when none exists (a duplicate destroys its own object).
  static InfoPanelController* Instance();

  // Only its opacity is animated; interactable and blocks-input are the scene's.
  engine::Ref<engine::PanelGroup> canvasGroup;
  engine::Ref<engine::Label> infoText;
  float fadeSpeed = 2;  // fade progress per second: a fade lasts 1 / fadeSpeed seconds

  // Shows `message` for `displayDuration` seconds between a fade in and a fade out.
  void ShowInfo(std::string message, float displayDuration);

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;

 private:
  engine::Sequence ShowInfoRoutine(std::string message, float duration);
  engine::Sequence FadeCanvasGroup(float from, float to);
  void SetOpacity(float alpha);

  engine::SequenceHandle currentCoroutine_;
  bool warnedFadeSpeed_ = false;
};

}  // namespace game
