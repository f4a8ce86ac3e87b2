#pragma once
// The player's wallet. The balance (`actualMoney`) changes at once and decides every purchase;
// the counter on screen (`displayMoney`) runs after it one unit at a time, with a tick sound, a
// colour flash and the "add" / "remove" animation, so that earning and spending are felt.
// Changes that arrive while the counter runs are summed and counted once it has finished.
// It also shows the short "not enough money" message, which fades out by itself.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class Label;
class UiRect;
}  // namespace engine

namespace game {

class MoneyController : public engine::Component {
 public:
  // The level's wallet; null when none exists (a duplicate destroys its own object).
  static MoneyController* Instance();

  engine::Ref<engine::Label> moneyText;
  // Triggers "add" and "remove"; its rectangle holds the layout rebuilt after each text change.
  engine::Ref<engine::Animator> moneyAnimator;
  engine::Ref<engine::Label> insufficientText;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr tickClip;
  engine::AudioClipPtr addSound;
  engine::AudioClipPtr removeSound;
  engine::AudioClipPtr nobalanceSound;
  float tickDelay = 0.02f;   // seconds per counted unit (never less than one frame)
  int tickStepInterval = 1;  // a tick sound every this many units
  engine::Vec4 normalColor{1, 1, 1, 1};
  engine::Vec4 addColor{0.4f, 1, 0.4f, 1};
  engine::Vec4 removeColor{1, 0.5f, 0.5f, 1};
  // The balance. The scene should start it at 0, as the display does.
  int actualMoney = 0;
  int displayMoney = 0;

  // Changes the balance by `amount` (negative to spend) and counts the display after it.
  void UpdateMoney(int amount);
  void StartDisplayAnimation(int amount);
  // Adds `amount` to balance and display at once (a counter still running is dropped).
  void SetMoneyInstantly(int amount, bool playEffects);
  int GetCurrentMoney() const { return actualMoney; }
  bool IsAnimating() const { return isAnimating_; }
  int QueuedMoneyChange() const { return queuedMoneyChange_; }
  void ShowInsufficientBalance(std::string message);

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  engine::Sequence ChangeMoneySmoothly(int amount);
  engine::Sequence ResetMoneyColor();
  engine::Sequence FadeInsufficientBalance(std::string message);
  void UpdateMoneyText();
  static void SetTextAlpha(engine::Label* text, float alpha);
  void SetCounterColour(const engine::Vec4& colour);
  void FireAnimation(int amount);
  void PlayOnce(const engine::AudioClipPtr& clip);
  // The counter cannot run (its object went inactive): show the balance as it is.
  void SettleDisplay();

  bool isAnimating_ = false;
  int queuedMoneyChange_ = 0;
  engine::SequenceHandle changeCoroutine_;
  engine::SequenceHandle insufficientCoroutine_;
  engine::SequenceHandle resetColourCoroutine_;
  engine::Ref<engine::UiRect> groupRect_;
};

}  // namespace game
