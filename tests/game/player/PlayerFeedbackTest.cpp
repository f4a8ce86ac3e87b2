// What the player hears and sees of the controller: step sounds by ground, their rhythm and
// their variety, and the field of view that widens and comes back.
#include <vector>

#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

engine::AudioClipPtr ShortClip(const char* name) {
  std::vector<float> samples(1100, 0.2f);  // 0.05 s: over long before the next step
  return engine::AudioClip::FromSamples(name, samples, 22050);
}

class Footsteps : public PlayerFixture {
 protected:
  // A timer at zero lets the first moving frame sound a step, which gives the rhythm tests a known
  // start.
  Footsteps() { player_->footstepTimer = 0; }

  struct Heard {
    int frame;
    int clip;
  };
  // Steps frames and notes each step that starts sounding, with the clip it played.
  std::vector<Heard> Listen(float seconds) {
    std::vector<Heard> heard;
    // Adding a half rounds to the nearest frame, so a quotient just below a whole number does not
    // lose one.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    bool wasPlaying = footsteps_->IsPlaying();
    for (int i = 0; i < frames; ++i) {
      Step();
      const bool playing = footsteps_->IsPlaying();
      // The index is read in the same frame in which the sound starts, before a later step can
      // change it.
      if (playing && !wasPlaying) heard.push_back({i, player_->lastFootstepIndex});
      wasPlaying = playing;
    }
    return heard;
  }
  void Grass(int clipCount) {
    FootstepData grass{"Grass", {}};
    for (int i = 0; i < clipCount; ++i) grass.footstepClips.push_back(ShortClip("step"));
    // "Wood" comes first, so the player has to find the entry by the ground's tag. The grass clips
    // share one name and are told apart by index only.
    player_->footstepDataList = {FootstepData{"Wood", {ShortClip("wood")}}, grass};
  }
};

struct RhythmCase {
  const char* what;
  Vec2 stick;
  bool run;
  // Walking fits 1 - 0.5 × deflection: 0.5 s at full stick, 0.75 s at half and 0.94 s at 0.12.
  // Running takes 0.3 s even with the stick untouched.
  float interval;  // seconds between steps
};

class StepRhythm : public Footsteps, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(StepRhythm, StepsComeAtTheIntervalOfTheGait) {
  const RhythmCase c = GetParam();
  Grass(2);
  SetStick(c.stick.x, c.stick.y);
  if (c.run) player_->OnRunButtonDown();
  // Two seconds just hold the three steps asked for at the slowest gait: 0, 0.94 and 1.88 s.
  const auto heard = Listen(2.0f);
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard[0].frame, 0) << "the first step sounds as soon as the player moves";
  for (size_t i = 1; i < heard.size(); ++i) {
    const float gap = static_cast<float>(heard[i].frame - heard[i - 1].frame) * kFrame;
    // The timer runs out between frames but a step sounds on a frame, so a gap may be off by one
    // frame.
    EXPECT_NEAR(gap, c.interval, kFrame * 1.01f) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StepRhythm,
                         ::testing::Values(RhythmCase{"full_walk", {0, 1}, false, 0.5f},
                                           RhythmCase{"half_walk", {0.5f, 0}, false, 0.75f},
                                           RhythmCase{"barely_walking", {0, 0.12f}, false, 0.94f},
                                           RhythmCase{"run", {0, 0}, true, 0.3f}),
                         [](const auto& info) { return std::string(info.param.what); });

struct VarietyCase {
  int clips;
};

class StepVariety : public Footsteps, public ::testing::WithParamInterface<VarietyCase> {};

TEST_P(StepVariety, NoClipTwiceInARowWhenThereIsAChoice) {
  const int clips = GetParam().clips;
  Grass(clips);
  SetStick(0, 1);
  // Full walk steps every 0.5 s, so six seconds bring about twelve steps.
  const auto heard = Listen(6.0f);
  ASSERT_GE(heard.size(), 10u);
  std::vector<int> used(static_cast<size_t>(clips), 0);
  for (size_t i = 0; i < heard.size(); ++i) {
    ASSERT_GE(heard[i].clip, 0);
    ASSERT_LT(heard[i].clip, clips);
    ++used[static_cast<size_t>(heard[i].clip)];
    // The first step has no predecessor, and a single clip has no choice but to repeat.
    if (i == 0 || clips == 1) continue;
    EXPECT_NE(heard[i].clip, heard[i - 1].clip) << "step " << i;
    if (clips == 2) {
      EXPECT_EQ(heard[i].clip, 1 - heard[i - 1].clip) << "two clips alternate";
    }
  }
  for (int n : used) EXPECT_GT(n, 0) << "every clip is heard";
}

INSTANTIATE_TEST_SUITE_P(Cases, StepVariety, ::testing::Values(VarietyCase{1}, VarietyCase{2}, VarietyCase{3}));

TEST_F(Footsteps, AGroundWithoutSoundsIsSilentButKeepsTheRhythm) {
  player_->footstepDataList = {FootstepData{"Wood", {ShortClip("wood")}}, FootstepData{"Grass", {}}};
  SetStick(0, 1);
  EXPECT_TRUE(Listen(1.0f).empty()) << "an empty clip list";
  EXPECT_GT(player_->footstepTimer, 0) << "the timer restarted at each silent step";
  // Now the list has no "Grass" entry at all, unlike the empty entry above. The timer is set to
  // zero so that the very next frame takes a step.
  player_->footstepDataList = {FootstepData{"Wood", {ShortClip("wood")}}};
  player_->footstepTimer = 0;
  Step();
  EXPECT_NEAR(player_->footstepTimer, player_->footstepDelay, 1e-6f) << "an unknown tag restarts it too";
  EXPECT_FALSE(footsteps_->IsPlaying());
}

TEST_F(Footsteps, StandingStillFreezesTheTimer) {
  Grass(2);
  SetStick(0, 1);
  // The step at frame 0 restarts the timer at 0.5 s, so roughly 0.3 s are left when the stick
  // falls back into the dead zone.
  Listen(0.2f);
  const float left = player_->footstepTimer;
  SetStick(0.05f, 0);
  StepSeconds(2);
  EXPECT_EQ(player_->footstepTimer, left);
  SetStick(0, 1);
  const auto heard = Listen(1.0f);
  ASSERT_FALSE(heard.empty());
  // Frames count from 0, so a step heard at frame n came after n + 1 frames of countdown.
  EXPECT_NEAR(static_cast<float>(heard[0].frame + 1) * kFrame, left, kFrame * 1.01f)
      << "the first step after moving again waits for what was left";
}

TEST_F(Footsteps, NoStepsInTheDeadZoneNorWhileLocked) {
  Grass(2);
  // 0.1 itself still belongs to the dead zone.
  SetStick(0, 0.1f);
  EXPECT_TRUE(Listen(1.0f).empty());
  SetStick(0, 1);
  player_->LockControls();
  EXPECT_TRUE(Listen(1.0f).empty());
}

class FieldOfView : public PlayerFixture {};

TEST_F(FieldOfView, WidensSmoothlyAndSettlesExactly) {
  player_->IncreaseFOV();
  const float target = kStartFov + player_->fovChangeAmount;
  float previous = camera_->fieldOfView;
  EXPECT_GT(previous, kStartFov) << "the first step is taken at once";
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_GE(camera_->fieldOfView, previous);
    EXPECT_LE(camera_->fieldOfView, target);
    previous = camera_->fieldOfView;
  }
  StepSeconds(2);
  // Exact equality holds only if the easing ends by setting the target; merely approaching it
  // would leave a remainder and keep the coroutine running.
  EXPECT_EQ(camera_->fieldOfView, target);
  EXPECT_FALSE(player_->fovCoroutine.IsRunning());
  player_->ResetFOV();
  StepSeconds(3);
  EXPECT_EQ(camera_->fieldOfView, kStartFov);
}

TEST_F(FieldOfView, AResetInterruptsTheWideningAndReturnsFromWhereItWas) {
  player_->IncreaseFOV();
  StepSeconds(0.2f);
  const float reached = camera_->fieldOfView;
  // These bounds make sure the reset comes midway. Near either end, a jump or a restart from the
  // full width could pass unnoticed.
  ASSERT_GT(reached, kStartFov + 1);
  ASSERT_LT(reached, kStartFov + 9);
  player_->ResetFOV();
  EXPECT_LT(camera_->fieldOfView, reached) << "turns back at once, from the current value";
  EXPECT_GT(camera_->fieldOfView, kStartFov + 1) << "smoothly, not with a jump";
  float previous = camera_->fieldOfView;
  for (int i = 0; i < 120; ++i) {
    Step();
    // If the widening coroutine survived the reset, the two would pull against each other and the
    // value would rise in some frame.
    EXPECT_LE(camera_->fieldOfView, previous) << "the widening no longer pulls it up, frame " << i;
    previous = camera_->fieldOfView;
  }
  EXPECT_EQ(camera_->fieldOfView, kStartFov);
}

TEST_F(FieldOfView, StandsStillWhileTheGameIsPaused) {
  player_->IncreaseFOV();
  // Read after the call, since the first widening step is taken inside IncreaseFOV itself.
  const float before = camera_->fieldOfView;
  engine::Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_EQ(camera_->fieldOfView, before);
  // The time scale is static, so it is put back before the test ends.
  engine::Time::SetTimeScale(1);
}

TEST_F(FieldOfView, WithoutACameraNothingHappens) {
  // Only the player's reference is cleared. The camera stays in the scene, so its unchanged field
  // of view can still be checked.
  player_->playerCamera = nullptr;
  player_->IncreaseFOV();
  player_->ResetFOV();
  EXPECT_FALSE(player_->fovCoroutine.IsRunning());
  EXPECT_EQ(camera_->fieldOfView, kStartFov);
}

}  // namespace
}  // namespace game::testing
