// The television: on as the player comes within range, off once they have been away for the
// delay without a break, with its triggers, switch sounds and picture sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ambient/TVController.h"
#include "tests/game/ambient/AmbientFixture.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;

// Moves a player object between two spots, 3 and 3.5 units from the origin, on either side of the
// range at which the television switches on. The controller reacts only as the world is stepped,
// so each move is followed by a step or a wait. Results are read from isTVOn, the sound sources
// and the animator's trigger history, which also shows a switch that happened twice.
constexpr Vec3 kNear{0, 0, 3}, kAway{0, 0, 3.5f};

class TVControllerTest : public testing::AmbientTest {
 protected:
  TVControllerTest() {
    engine::WorldBatch batch(W());
    engine::SceneObject& set = Make("Television");
    tv_ = &set.AddComponent<TVController>();
    tv_->tvAnimator = &testing::AnimatorWith(set, {"on", "off"});
    tv_->tvAudioSource = &Source(set, "switch");
    tv_->noiseAudioSource = &Source(set, "picture");
    tv_->tvOnClip = testing::ClipOf("click on", 0.2f);
    tv_->tvOffClip = testing::ClipOf("click off", 0.2f);
    player_ = &Make("Player");
    // About 14 units away, so the first step finds nobody in range.
    player_->GetTransform().SetPosition({10, 0, 10});
    tv_->player = player_;
  }
  void PlayerAt(const Vec3& at) { player_->GetTransform().SetPosition(at); }
  std::vector<std::string> Triggers() const {
    return tv_->tvAnimator->History().Names(engine::AnimatorRecordKind::TriggerSet);
  }

  TVController* tv_ = nullptr;
  engine::SceneObject* player_ = nullptr;
};

TEST_F(TVControllerTest, ThePlayerComingCloseSwitchesItOnAndLeavingSwitchesItOffAfterTheDelay) {
  Step();
  EXPECT_FALSE(tv_->isTVOn);
  PlayerAt(kNear);  // exactly at the activation distance
  Step();
  EXPECT_TRUE(tv_->isTVOn);
  EXPECT_TRUE(tv_->noiseAudioSource->IsPlaying());
  EXPECT_TRUE(tv_->tvAudioSource->IsPlaying()) << "the switch sound";
  StepSeconds(3);
  EXPECT_EQ(Triggers(), (std::vector<std::string>{"on"})) << "once, however long the player stays";

  PlayerAt(kAway);
  StepSeconds(1.9f);
  EXPECT_TRUE(tv_->isTVOn);
  // 1.9 s and then 2.1 s away: the two checks close in on a delay of 2 s.
  StepSeconds(0.2f);
  EXPECT_FALSE(tv_->isTVOn);
  EXPECT_FALSE(tv_->noiseAudioSource->IsPlaying());
  // The click for switching on lasted 0.2 s and ended long ago, so what plays now is the click for
  // switching off.
  EXPECT_TRUE(tv_->tvAudioSource->IsPlaying()) << "the switch sound";
  EXPECT_EQ(Triggers(), (std::vector<std::string>{"on", "off"}));
}

TEST_F(TVControllerTest, SteppingOutOfRangeForLessThanTheDelayAndBackKeepsItOn) {
  PlayerAt(kNear);
  Step();
  // Three absences of 1.5 s add up to 4.5 s. A timer that kept its count across returns would pass
  // 2 s during the second one and switch the set off.
  for (int i = 0; i < 3; ++i) {
    PlayerAt(kAway);
    StepSeconds(1.5f);
    PlayerAt(kNear);
    Step();
  }
  EXPECT_TRUE(tv_->isTVOn);
  EXPECT_EQ(tv_->timeSinceFar, 0);
  EXPECT_EQ(Triggers(), (std::vector<std::string>{"on"}));
}

TEST_F(TVControllerTest, MissingSoundsAreSkippedAndNoPlayerMeansNoSwitching) {
  tv_->tvOnClip = nullptr;
  tv_->tvAudioSource = nullptr;
  PlayerAt(kNear);
  Step();
  EXPECT_TRUE(log_.Contains("lacks its animator or a sound source", engine::LogLevel::Warning));
  EXPECT_TRUE(tv_->isTVOn);
  tv_->TurnOffTV();
  // The player still stands in range, so with the reference kept the next step would switch the
  // set on again.
  tv_->player = nullptr;
  StepSeconds(1);
  EXPECT_FALSE(tv_->isTVOn);
}

}  // namespace
}  // namespace game
