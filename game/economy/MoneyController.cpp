/*
 * Keeps a balance and a counter that catches up with it. UpdateMoney changes actualMoney, then
 * either starts the ChangeMoneySmoothly sequence or, while one runs, adds to queuedMoneyChange_,
 * which that sequence picks up when it reaches its target. SetMoneyInstantly and SettleDisplay
 * drop both count and queue and copy the balance to the display. isAnimating_ chooses between
 * counting and queueing, so code that stops the sequence must also clear the flag or start a new
 * count; otherwise later changes would queue for good.
 */
#include "game/economy/MoneyController.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalLayout.h"

namespace game {
namespace {

// Money is a 32-bit integer: a sum past its ends stops there instead of wrapping round to a
// fortune or a debt.
int AddMoney(int value, int64_t amount) {
  // The sum is formed in 64 bits, so it cannot overflow before the check: 2147483647 + 1 gives
  // 2147483648, which is logged and returned as 2147483647.
  const int64_t sum = int64_t{value} + amount;
  constexpr int64_t kLow = std::numeric_limits<int>::min();
  constexpr int64_t kHigh = std::numeric_limits<int>::max();
  if (sum < kLow || sum > kHigh) {
    engine::Log::Warning(engine::Str("money: ", value, " + ", amount, " is out of range, held at the limit"));
    return static_cast<int>(std::clamp(sum, kLow, kHigh));
  }
  return static_cast<int>(sum);
}

}  // namespace

MoneyController* MoneyController::Instance() { return engine::SingleInstance<MoneyController>::Get(); }

void MoneyController::OnCreate() {
  if (!engine::SingleInstance<MoneyController>::Claim(*this)) GetWorld().Destroy(Object());
}

void MoneyController::OnStart() {
  groupRect_ = moneyAnimator ? moneyAnimator->Object().GetComponent<engine::UiRect>() : nullptr;
  SetTextAlpha(insufficientText.Get(), 0.0f);
}

void MoneyController::OnDisable() {
  // Deactivating the object stops its sequences; a counter cut off there would never finish.
  if (!Object().ActiveInHierarchy()) SettleDisplay();
}

void MoneyController::UpdateMoney(int amount) {
  actualMoney = AddMoney(actualMoney, amount);
  // Changes of 3 and -1 during a count leave 2 queued, shown as one later run; changes that cancel
  // out to 0 start none.
  if (isAnimating_)
    queuedMoneyChange_ = AddMoney(queuedMoneyChange_, amount);
  else
    StartDisplayAnimation(amount);
}

void MoneyController::StartDisplayAnimation(int amount) {
  changeCoroutine_.Stop();
  // A colour reset still pending from an instant change would blank the flash of this count.
  resetColourCoroutine_.Stop();
  if (!Object().ActiveInHierarchy()) {
    SettleDisplay();
    return;
  }
  isAnimating_ = true;
  changeCoroutine_ = StartSequence(ChangeMoneySmoothly(amount));
}

engine::Sequence MoneyController::ChangeMoneySmoothly(int amount) {
  // The target builds on the display, not the balance, which may already hold queued changes. From
  // 10 with an amount of -3 the target is 7, reached in three steps of -1. An amount of 0 is at
  // its target on the first check.
  const int target = AddMoney(displayMoney, amount);
  const int step = amount > 0 ? 1 : -1;
  // An interval of 0 would make the modulo below divide by zero. With 3, the tick sounds on units
  // 3, 6, 9 and so on.
  const int interval = std::max(1, tickStepInterval);
  int ticks = 0;
  FireAnimation(amount);
  SetCounterColour(amount > 0 ? addColor : removeColor);
  for (;;) {
    if (displayMoney == target) {
      if (amount > 0) PlayOnce(addSound);
      if (amount < 0) PlayOnce(removeSound);
      SetCounterColour(normalColor);
      UpdateMoneyText();
      // Cleared before the queue is looked at, because StartDisplayAnimation sets it again for the
      // next run.
      isAnimating_ = false;
      if (queuedMoneyChange_ != 0) {
        const int queued = queuedMoneyChange_;
        // Emptied before the restart, or the next run would find the same amount at its end and
        // count it again.
        queuedMoneyChange_ = 0;
        // This call stops and replaces changeCoroutine_, the handle of the very sequence running
        // here, so only the return may follow it.
        StartDisplayAnimation(queued);
      }
      co_return;
    }
    displayMoney += step;
    ++ticks;
    UpdateMoneyText();
    if (tickClip && ticks % interval == 0) PlayOnce(tickClip);
    co_await engine::Wait(tickDelay);
  }
}

void MoneyController::SetMoneyInstantly(int amount, bool playEffects) {
  changeCoroutine_.Stop();
  queuedMoneyChange_ = 0;
  isAnimating_ = false;
  actualMoney = AddMoney(actualMoney, amount);
  // Copying the balance also takes in what was uncounted or queued: with a balance of 10, the
  // display at 4 and an amount of 5, both end at 15.
  displayMoney = actualMoney;
  if (playEffects) {
    FireAnimation(amount);
    if (amount > 0) PlayOnce(addSound);
    if (amount < 0) PlayOnce(removeSound);
  }
  SetCounterColour(amount > 0 ? addColor : removeColor);
  UpdateMoneyText();
  // A reset still waiting from an earlier change would cut this flash short: a change 0.3 s after
  // another would lose its colour after 0.2 s.
  resetColourCoroutine_.Stop();
  if (Object().ActiveInHierarchy())
    resetColourCoroutine_ = StartSequence(ResetMoneyColor());
  else
    SetCounterColour(normalColor);
}

engine::Sequence MoneyController::ResetMoneyColor() {
  co_await engine::Wait(0.5f);
  SetCounterColour(normalColor);
  UpdateMoneyText();
}

void MoneyController::SettleDisplay() {
  changeCoroutine_.Stop();
  resetColourCoroutine_.Stop();
  isAnimating_ = false;
  // Dropping the queue loses no money, since UpdateMoney adds each amount to actualMoney before
  // queueing it.
  queuedMoneyChange_ = 0;
  displayMoney = actualMoney;
  SetCounterColour(normalColor);
  UpdateMoneyText();
}

void MoneyController::UpdateMoneyText() {
  if (moneyText) {
    // Written into the label's own string: a running counter does not allocate per unit.
    char digits[16];
    // The longest value, -2147483648, takes 11 characters, so the buffer always suffices. No
    // terminator is written, which is why the text is assigned up to the returned end.
    const auto end = std::to_chars(digits, digits + sizeof digits, displayMoney).ptr;
    std::string& text = moneyText->text;
    text.assign(digits, end);
    text += " $";
  }
  if (groupRect_) engine::VerticalLayout::RebuildTree(groupRect_->Object());
}

void MoneyController::ShowInsufficientBalance(std::string message) {
  // Two fades at once would both write the same alpha, so the older one is stopped before the new
  // message starts at full opacity.
  insufficientCoroutine_.Stop();
  insufficientCoroutine_ = StartSequence(FadeInsufficientBalance(std::move(message)));
  PlayOnce(nobalanceSound);
}

engine::Sequence MoneyController::FadeInsufficientBalance(std::string message) {
  if (insufficientText) insufficientText->SetText(std::move(message));
  SetTextAlpha(insufficientText.Get(), 1.0f);
  co_await engine::Wait(1.2f);
  float t = 0.0f;
  for (;;) {
    t += engine::Time::DeltaTime();
    // After 1.2 s at full opacity the text fades linearly over one second: 0.25 s into the fade
    // its alpha is 0.75.
    SetTextAlpha(insufficientText.Get(), 1.0f - std::clamp(t, 0.0f, 1.0f));
    if (t >= 1.0f) {
      SetTextAlpha(insufficientText.Get(), 0.0f);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void MoneyController::SetTextAlpha(engine::Label* text, float alpha) {
  if (text) text->style.colour.w = alpha;
}

void MoneyController::SetCounterColour(const engine::Vec4& colour) {
  if (moneyText) moneyText->style.colour = colour;
}

void MoneyController::FireAnimation(int amount) {
  if (moneyAnimator) moneyAnimator->SetTrigger(amount > 0 ? "add" : "remove");
}

void MoneyController::PlayOnce(const engine::AudioClipPtr& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void MoneyController::Report(engine::ReportFields& fields) const {
  fields.Set("actualMoney", actualMoney);
  fields.Set("displayMoney", displayMoney);
  fields.Set("isAnimating", isAnimating_);
  fields.Set("queuedMoneyChange", queuedMoneyChange_);
  fields.Set("text", moneyText ? std::string_view(moneyText->text) : std::string_view());
  fields.Set("insufficientAlpha", insufficientText ? insufficientText->style.colour.w : 0.0f);
}

}  // namespace game
