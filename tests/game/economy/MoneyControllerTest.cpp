/*
 * Runs the money counter in a headless world and checks the balance, the number on the label, its
 * colour, the animator triggers and the sounds. The fixture wires one wallet to a label, an
 * animator and an audio source; each test then changes the money and steps frames until the count
 * is over. Two amounts matter throughout: actualMoney moves at once, while displayMoney follows
 * one unit at a time, so most checks differ before and after the count. Sounds are counted as
 * voices still playing, and triggers are read from a history that keeps growing over a test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/economy/MoneyController.h"
#include "tests/game/economy/CountedSounds.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

using engine::AnimatorRecordKind;
using engine::Vec4;

using testing::LongClip;

// Builds the counter, the message label and the wallet under one batch that lasts to the end of
// the constructor, so all four references on the wallet are assigned before it closes. The raw
// pointers are owned by the world and are valid only as long as their objects are.
class WalletTest : public engine::testing::WorldTest {
 protected:
  WalletTest() {
    // Sounds() counts live voices, so the voice limit has to stay far above the number of clips a
    // test can leave playing.
    audio_ = &W().AddSystem<engine::AudioWorld>(engine::AudioSettings{.maxVoices = 4096});
    Make("Ears").AddComponent<engine::AudioListener>();
    auto controller = std::make_shared<engine::AnimatorController>("MoneyCounter");
    controller->AddTrigger("add");
    controller->AddTrigger("remove");
    controller->AddState("Idle");
    engine::WorldBatch batch(W());
    engine::SceneObject& counter = Make("MoneyCounter");
    counter.AddComponent<engine::UiRect>();
    animator_ = &counter.AddComponent<engine::Animator>(controller);
    text_ = &counter.AddComponent<engine::Label>();
    message_ = &Make("InsufficientText").AddComponent<engine::Label>();
    engine::SceneObject& wallet = Make("Wallet");
    source_ = &wallet.AddComponent<engine::AudioSource>();
    wallet_ = &wallet.AddComponent<MoneyController>();
    wallet_->moneyText = text_;
    wallet_->moneyAnimator = animator_;
    wallet_->insufficientText = message_;
    wallet_->audioSource = source_;
  }

  // Steps until the counter has finished (or `limit` seconds have passed).
  void CountToEnd(float limit = 30.0f) {
    // The limit turns a counter that does not finish into a failed expectation instead of a hang:
    // 30 s is about 1800 frames. The extra Step after the loop lets the frame following the last
    // unit run before the checks.
    for (int i = 0; i < static_cast<int>(limit / kFrame) && wallet_->IsAnimating(); ++i) Step();
    Step();
  }
  // This equals the number of plays only while each started clip is still sounding, which is why
  // the tests use long clips and stop the source between cases.
  int Sounds() { return audio_->ActiveVoiceCount(); }
  // Holds the names of all triggers set since the fixture was built, in order; a test with several
  // cases has to skip the earlier ones itself.
  std::vector<std::string> Triggers() const { return animator_->History().Names(AnimatorRecordKind::TriggerSet); }

  engine::AudioWorld* audio_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::Label* text_ = nullptr;
  engine::Label* message_ = nullptr;
  engine::AudioSource* source_ = nullptr;
  MoneyController* wallet_ = nullptr;
};

struct ChangeAt {
  // Counted from the start of the case, not from the previous change.
  float seconds;
  int amount;
};

struct QueueCase {
  const char* name;
  std::vector<ChangeAt> changes;
  int balance;
  std::vector<std::string> triggers;  // one per count that ran
};

TEST_F(WalletTest, ChangesDuringACountAreQueuedAndCountedAfterIt) {
  // In the second case +5 and -5 arrive while the 10 is being counted, the queue sums to 0 and no
  // second count runs, hence a single "add". In the third, 3 and 2 join into one queued 5 after
  // the running 4, giving two counts and a balance of 9.
  const std::vector<QueueCase> cases = {
      {"a gain, then a loss while counting", {{0.0f, 25}, {0.2f, -10}}, 15, {"add", "remove"}},
      {"opposite changes cancel in the queue", {{0.0f, 10}, {0.1f, 5}, {0.15f, -5}}, 10, {"add"}},
      {"two gains queue as one", {{0.0f, 4}, {0.02f, 3}, {0.04f, 2}}, 9, {"add", "add"}},
      {"nothing gained is shown as a loss", {{0.0f, 0}}, 0, {"remove"}},
      {"spending below zero is the caller's business", {{0.0f, -3}}, -3, {"remove"}},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetMoneyInstantly adds to the balance rather than replacing it, so passing the negated
    // balance brings it back to 0. Without effects it sets no trigger.
    wallet_->SetMoneyInstantly(-wallet_->actualMoney, false);
    // Outlasts the half-second colour flash of the instant set, so the case starts in the normal
    // colour.
    StepSeconds(0.6f);
    const size_t before = Triggers().size();
    float t = 0.0f;
    int sum = 0;
    for (const ChangeAt& change : c.changes) {
      // The clock t carries over between changes, so a change at 0.15 s after one at 0.1 s steps
      // just the frames in between.
      for (; t < change.seconds; t += kFrame) Step();
      wallet_->UpdateMoney(change.amount);
      sum += change.amount;
      EXPECT_EQ(wallet_->actualMoney, sum) << "the balance changes at once";
    }
    CountToEnd();
    EXPECT_EQ(wallet_->actualMoney, c.balance);
    EXPECT_EQ(wallet_->displayMoney, c.balance);
    EXPECT_EQ(text_->text, std::to_string(c.balance) + " $");
    EXPECT_EQ(text_->style.colour, wallet_->normalColor);
    EXPECT_EQ(wallet_->QueuedMoneyChange(), 0);
    const std::vector<std::string> all = Triggers();
    // Compares the triggers of this case alone by starting at the history length noted before it.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.triggers);
  }
}

TEST_F(WalletTest, TheCounterRunsUpThenDownOneUnitAtATimeInItsColours) {
  wallet_->UpdateMoney(25);
  int highest = 0;
  int lastShown = 0;
  bool steppedByOne = true;
  for (int i = 0; i < 12; ++i) Step();  // 0.2 s
  wallet_->UpdateMoney(-10);
  EXPECT_EQ(wallet_->actualMoney, 15);
  EXPECT_LT(wallet_->displayMoney, 10) << "at two frames a unit, 0.2 s shows about 6";
  EXPECT_EQ(text_->style.colour, wallet_->addColor);
  bool sawLossColour = false;
  // The loop compares neighbouring frames, so it has to start from the number shown now, about 6,
  // and not from 0.
  lastShown = wallet_->displayMoney;
  while (wallet_->IsAnimating()) {
    Step();
    // One jump of more than a unit clears the flag for good, and the test reports it once after
    // the loop instead of on each frame.
    steppedByOne &= std::abs(wallet_->displayMoney - lastShown) <= 1;
    lastShown = wallet_->displayMoney;
    highest = std::max(highest, wallet_->displayMoney);
    // The numbers below 25 are passed twice, going up and coming down. Requiring that 25 was
    // already reached limits the check to the way down.
    if (wallet_->displayMoney < 25 && highest == 25) sawLossColour |= text_->style.colour == wallet_->removeColor;
  }
  EXPECT_TRUE(steppedByOne);
  EXPECT_EQ(highest, 25) << "the gain is counted in full before the loss";
  EXPECT_TRUE(sawLossColour);
  EXPECT_EQ(wallet_->displayMoney, 15);
  EXPECT_EQ(text_->style.colour, wallet_->normalColor);
}

// Ticks follow the units counted in either direction: 9 units at interval 3 give 3 ticks, and 10
// units down also give 3, the remainder staying silent. An interval of 0 ticks on each unit, like
// 1. No end sound is assigned here, so the voices are ticks alone.
TEST_F(WalletTest, ATickSoundsEveryIntervalOfUnits) {
  struct Case {
    int interval;
    int amount;
    int ticks;
  };
  for (const Case c : {Case{1, 9, 9}, Case{3, 9, 3}, Case{3, -10, 3}, Case{0, 4, 4}}) {
    SCOPED_TRACE(::testing::Message() << "interval " << c.interval << ", amount " << c.amount);
    wallet_->tickClip = LongClip("tick");
    wallet_->tickStepInterval = c.interval;
    // Drops the voices of the previous case, and the step brings the voice count up to date before
    // new ones start. The balance itself carries over between cases.
    source_->Stop();
    Step();
    wallet_->UpdateMoney(c.amount);
    CountToEnd();
    EXPECT_EQ(Sounds(), c.ticks);
  }
}

TEST_F(WalletTest, TheEndSoundMatchesTheDirectionOfTheChange) {
  struct Case {
    int amount;
    bool gainSoundSet;  // otherwise only the loss sound is set
    int plays;
  };
  // A change of 0 sets the "remove" trigger, as the queue test shows, yet it plays neither sound;
  // the last two cases pin that down.
  for (const Case c : {Case{5, true, 1}, Case{5, false, 0}, Case{-5, true, 0}, Case{-5, false, 1}, Case{0, true, 0},
                       Case{0, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << "amount " << c.amount << (c.gainSoundSet ? ", gain sound" : ", loss sound"));
    wallet_->addSound = c.gainSoundSet ? LongClip("add") : nullptr;
    wallet_->removeSound = c.gainSoundSet ? nullptr : LongClip("remove");
    source_->Stop();
    Step();
    wallet_->UpdateMoney(c.amount);
    CountToEnd();
    EXPECT_EQ(Sounds(), c.plays);
  }
}

TEST_F(WalletTest, AnInstantSetDuringACountShowsTheWholeBalanceAndFlashesBack) {
  wallet_->addSound = LongClip("add");
  wallet_->UpdateMoney(40);
  StepSeconds(0.2f);
  wallet_->UpdateMoney(7);  // queued
  // The balance is already 47 here, since the queued 7 was added at once, so the result is 100047.
  // The running count and the queue are both dropped.
  wallet_->SetMoneyInstantly(100000, true);
  EXPECT_EQ(wallet_->actualMoney, 100047);
  EXPECT_EQ(wallet_->displayMoney, 100047);
  EXPECT_EQ(text_->text, "100047 $");
  EXPECT_FALSE(wallet_->IsAnimating());
  EXPECT_EQ(wallet_->QueuedMoneyChange(), 0);
  EXPECT_EQ(text_->style.colour, wallet_->addColor);
  Step();
  EXPECT_EQ(Sounds(), 1) << "the gain sound, and no sound of the dropped count";
  // One "add" comes from the count of 40 and one from the instant set; the queued 7 is gone before
  // it could set its own.
  EXPECT_EQ(Triggers(), (std::vector<std::string>{"add", "add"}));
  // With the step above this is about 0.47 s after the set, and the next wait takes it to about
  // 0.57 s, so the two checks bracket the end of the flash.
  StepSeconds(0.45f);
  EXPECT_EQ(text_->style.colour, wallet_->addColor);
  StepSeconds(0.1f);
  EXPECT_EQ(text_->style.colour, wallet_->normalColor);
  EXPECT_EQ(wallet_->displayMoney, 100047) << "the dropped count does not resume";
}

TEST_F(WalletTest, AnInstantSetWithoutEffectsStillShowsItsColour) {
  wallet_->addSound = LongClip("add");
  wallet_->removeSound = LongClip("remove");
  wallet_->SetMoneyInstantly(-30, false);
  Step();
  EXPECT_EQ(Sounds(), 0);
  EXPECT_TRUE(Triggers().empty());
  EXPECT_EQ(text_->text, "-30 $");
  EXPECT_EQ(text_->style.colour, wallet_->removeColor);
  StepSeconds(0.6f);
  EXPECT_EQ(text_->style.colour, wallet_->normalColor);
}

TEST_F(WalletTest, TheInsufficientBalanceMessageStaysThenFadesOut) {
  wallet_->nobalanceSound = LongClip("nobalance");
  Step();
  EXPECT_EQ(message_->style.colour.w, 0.0f) << "hidden from the start";
  wallet_->ShowInsufficientBalance("Insufficient Balance!");
  EXPECT_EQ(message_->text, "Insufficient Balance!");
  EXPECT_EQ(message_->style.colour.w, 1.0f);
  StepSeconds(1.15f);
  EXPECT_EQ(message_->style.colour.w, 1.0f);
  StepSeconds(0.55f);  // 1.7 s: half-way through the fade
  EXPECT_NEAR(message_->style.colour.w, 0.5f, 0.05f);
  StepSeconds(0.55f);
  EXPECT_EQ(message_->style.colour.w, 0.0f);
  EXPECT_EQ(Sounds(), 1);

  wallet_->ShowInsufficientBalance("Insufficient Balance!");
  // Interrupts the first message half-way through its fade. Had that fade gone on, the text would
  // be invisible 1.15 s later, when the last check wants it fully opaque.
  StepSeconds(1.7f);
  wallet_->ShowInsufficientBalance("Still short!");
  EXPECT_EQ(message_->text, "Still short!");
  EXPECT_EQ(message_->style.colour.w, 1.0f) << "a new message starts over";
  StepSeconds(1.15f);
  EXPECT_EQ(message_->style.colour.w, 1.0f);
}

TEST_F(WalletTest, TheBalanceStopsAtTheEndsOfItsRange) {
  wallet_->SetMoneyInstantly(INT_MAX - 5, false);
  // The plain sum would overflow int by 5. The balance stops at INT_MAX with a warning, and the
  // counter has just 5 units left to show.
  wallet_->UpdateMoney(10);
  EXPECT_EQ(wallet_->actualMoney, INT_MAX);
  EXPECT_TRUE(log_.Contains("out of range", engine::LogLevel::Warning));
  CountToEnd();
  EXPECT_EQ(wallet_->displayMoney, INT_MAX);
}

TEST_F(WalletTest, ACounterCutOffByDeactivationShowsTheBalance) {
  wallet_->UpdateMoney(50);
  StepSeconds(0.2f);
  // About 6 of the 50 units are shown at this point. Deactivation ends the count and puts the full
  // balance on display, and changes made while inactive are shown at once, without counting.
  wallet_->Object().SetActive(false);
  EXPECT_FALSE(wallet_->IsAnimating());
  EXPECT_EQ(wallet_->displayMoney, 50);
  wallet_->UpdateMoney(-5);
  EXPECT_EQ(wallet_->displayMoney, 45);
  wallet_->Object().SetActive(true);
  wallet_->UpdateMoney(2);
  CountToEnd();
  EXPECT_EQ(wallet_->displayMoney, 47);
}

TEST_F(WalletTest, ASecondWalletRemovesItselfAndTheReportReadsTheFirst) {
  engine::SceneObject& other = Make("OtherWallet");
  other.AddComponent<MoneyController>();
  EXPECT_EQ(MoneyController::Instance(), wallet_);
  Step();
  EXPECT_EQ(W().Find("OtherWallet"), nullptr);
  wallet_->UpdateMoney(3);
  CountToEnd();
  engine::ReportFields fields;
  wallet_->Report(fields);
  // Stops the test before fields[0] and fields[1] are read from a shorter list.
  ASSERT_GE(fields.Fields().fields.size(), 2u);
  EXPECT_EQ(fields.Fields().fields[0].first, "actualMoney");
  EXPECT_EQ(std::get<long long>(fields.Fields().fields[0].second.value), 3);
  EXPECT_EQ(fields.Fields().fields[1].first, "displayMoney");
  EXPECT_EQ(std::get<long long>(fields.Fields().fields[1].second.value), 3);
}

}  // namespace
}  // namespace game
