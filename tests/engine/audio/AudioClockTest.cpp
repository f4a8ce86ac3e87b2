// A source's playing state and time on the game clock, headless (no device at all).
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

// Checks when a source counts as playing and where its playback time stands, using stepped game
// time and no sound output. Most tests start a source, step to just before an expected end, then
// just past it, so that frame rounding cannot decide the result. Calls such as Play and Stop
// change IsPlaying at once, whereas voices are taken and released only at the next audio step.
// PlaybackTime follows the main clip alone, while IsPlaying is also true as long as a one-shot
// sounds.
class HeadlessAudio : public AudioWorldTest {};

struct LengthCase {
  float clipSeconds;
  float pitch;
  // Clip length divided by pitch: 1.2 s at pitch 2 lasts 0.6 s.
  float expectedSeconds;
};

class ClipLength : public HeadlessAudio, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ClipLength, PlaysForItsLengthOverThePitch) {
  const LengthCase c = GetParam();
  auto& source = MakeSource(Vec3(0), SineClip(c.clipSeconds));
  source.pitch = c.pitch;
  source.Play();
  EXPECT_TRUE(source.IsPlaying()) << "playing from the call on";
  StepSeconds(c.expectedSeconds - 0.05f);
  EXPECT_TRUE(source.IsPlaying());
  // The position is counted in clip seconds. For the 1.2 s clip at pitch 2, 0.55 s of game time
  // gives 1.1 s, and each frame moves it by two frame lengths, so the tolerance grows with the
  // pitch.
  EXPECT_NEAR(source.PlaybackTime(), (c.expectedSeconds - 0.05f) * c.pitch, 2 * kFrame * c.pitch);
  StepSeconds(0.1f);
  EXPECT_FALSE(source.IsPlaying());
  // A clip that has ended reports exactly 0, not its length.
  EXPECT_EQ(source.PlaybackTime(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClipLength,
                         ::testing::Values(LengthCase{1.2f, 1.0f, 1.2f}, LengthCase{1.2f, 2.0f, 0.6f},
                                           LengthCase{0.5f, 0.5f, 1.0f}, LengthCase{3.0f, 1.5f, 2.0f}));

TEST_F(HeadlessAudio, OneShotsOverlapWithoutTouchingTheMainClip) {
  auto& source = MakeSource(Vec3(0), SineClip(1.0f));
  source.Play();
  StepSeconds(0.5f);
  const float mainTime = source.PlaybackTime();
  source.PlayOneShot(SineClip(2.0f));
  source.PlayOneShot(SineClip(2.0f));
  EXPECT_EQ(audio_->ActiveVoiceCount(), 1) << "one-shots start at the next audio update";
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 3);
  EXPECT_NEAR(source.PlaybackTime(), mainTime + kFrame, 1e-4f) << "a one-shot does not restart the clip";

  StepSeconds(0.6f);  // the main clip has ended, the one-shots go on
  EXPECT_EQ(source.PlaybackTime(), 0.0f);
  // Only the one-shots keep this true, as the main clip's time has already gone back to 0.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(audio_->ActiveVoiceCount(), 2);

  source.Play();  // the main clip again: the one-shots are not cut
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 3);
  // The restarted 1 s clip is over after this, and the one-shots are about 1.63 s into their 2 s.
  // The next half second takes them past their end.
  StepSeconds(1.0f);
  EXPECT_TRUE(source.IsPlaying()) << "the one-shots end 2 s after they began";
  StepSeconds(0.5f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessAudio, StopEndsTheClipAndEveryOneShot) {
  auto& source = MakeSource(Vec3(0), SineClip(2.0f));
  source.Play();
  source.PlayOneShot(SineClip(2.0f));
  Step();
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 0);
}

TEST_F(HeadlessAudio, LoopNeverEnds) {
  auto& source = MakeSource(Vec3(0), SineClip(0.7f));
  source.loop = true;
  source.Play();
  // Ten seconds are 14 full passes of 0.7 s and a bit, so the time must have wrapped instead of
  // growing.
  StepSeconds(10.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_LT(source.PlaybackTime(), 0.7f);
  source.loop = false;  // let go: it ends at the end of the current pass
  // Slightly more than one whole pass, so the clip must end wherever in the pass it was released.
  StepSeconds(0.75f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessAudio, ZeroTimeScaleHoldsWorldSourcesNotInterfaceSources) {
  auto& world = MakeSource(Vec3(0), SineClip(1.0f));
  auto& menu = MakeSource(Vec3(0), SineClip(1.0f), 0.0f);
  menu.ignoreTimeScale = true;
  Time::SetTimeScale(0.0f);
  world.Play();
  menu.Play();
  // Five unscaled seconds: more than enough for the menu's 1 s clip to end, while the world's clip
  // gets no time at all.
  StepSeconds(5.0f);
  EXPECT_TRUE(world.IsPlaying());
  EXPECT_EQ(world.PlaybackTime(), 0.0f) << "a clip played while paused does not advance";
  EXPECT_FALSE(menu.IsPlaying()) << "interface sounds run on unscaled time";

  Time::SetTimeScale(1.0f);
  // The world clip still has its full second ahead, so it plays at 0.9 s and has ended at 1.1 s.
  StepSeconds(0.9f);
  EXPECT_TRUE(world.IsPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(world.IsPlaying());
}

TEST_F(HeadlessAudio, PauseHoldsAndUnPauseGoesOn) {
  auto& source = MakeSource(Vec3(0), SineClip(1.0f));
  source.Play();
  StepSeconds(0.5f);
  source.Pause();
  const float held = source.PlaybackTime();
  StepSeconds(2.0f);
  EXPECT_FALSE(source.IsPlaying());
  // Compared exactly: a paused clip may not drift by even a frame. After UnPause it goes on from
  // about 0.5 s, reaching 0.9 s and then 1.1 s of its 1 s.
  EXPECT_EQ(source.PlaybackTime(), held);
  source.UnPause();
  StepSeconds(0.4f);
  EXPECT_TRUE(source.IsPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessAudio, SeekingMovesThePlaybackTime) {
  auto& source = MakeSource(Vec3(0), SineClip(2.0f));
  source.Play();
  Step();
  // From 1.8 s the clip stands at 1.95 s after the first wait and would be at 2.05 s after the
  // second, past its 2 s end.
  source.SetPlaybackTime(1.8f);
  StepSeconds(0.15f);
  EXPECT_TRUE(source.IsPlaying());
  StepSeconds(0.1f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessAudio, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  auto& source = MakeSource(Vec3(0), SineClip(1.0f));
  source.playOnAwake = true;
  source.loop = true;
  // The source already exists when playOnAwake is set, so it is switched off and on again to give
  // it an enable to react to. Looping rules out that the clip merely ran out in the checks that
  // follow.
  source.SetEnabled(false);
  Step();
  EXPECT_FALSE(source.IsPlaying());
  source.SetEnabled(true);
  EXPECT_TRUE(source.IsPlaying());
  source.Object().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  source.PlayOneShot(SineClip(1.0f));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(log_.Contains("disabled audio source", LogLevel::Warning));
}

TEST_F(HeadlessAudio, DestroyedSourceFreesItsVoices) {
  auto& source = MakeSource(Vec3(0), SineClip(5.0f));
  source.Play();
  source.PlayOneShot(SineClip(5.0f));
  Step();
  // Stops the test unless both voices are in use, since a final count of 0 would otherwise prove
  // nothing.
  ASSERT_EQ(audio_->ActiveVoiceCount(), 2);
  W().Destroy(source.Object());
  Step(2);
  EXPECT_EQ(audio_->ActiveVoiceCount(), 0);
}

TEST_F(HeadlessAudio, TheSystemIsMadeOnDemand) {
  // The new world has no audio system yet; adding and playing a source must create one. It is
  // therefore looked up in the new world and not taken from audio_.
  WorldTest::world_ = std::make_unique<World>();
  auto& source = Make("Radio").AddComponent<AudioSource>();
  source.clip = SineClip(1.0f);
  source.Play();
  ASSERT_NE(W().GetSystem<AudioWorld>(), nullptr);
  EXPECT_EQ(W().GetSystem<AudioWorld>()->Device(), AudioDevice::Null);
  StepSeconds(0.5f);
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Asks for the machine's real sound device and accepts either outcome, the device itself or the
// silent fallback with its one warning. The same 1 s clip must then play at 0.9 s and be over at
// 1.1 s.
class SystemDeviceAudio : public AudioWorldTest {
 protected:
  SystemDeviceAudio() : AudioWorldTest(AudioDevice::System) {}
};

// On a machine without a sound card the game goes on silent, with one warning, and its
// sources keep the same clock as anywhere else.
TEST_F(SystemDeviceAudio, PlaysOnTheClockWithOrWithoutASoundCard) {
  if (audio_->Device() == AudioDevice::Null) {
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains("no sound device", LogLevel::Warning));
  } else {
    EXPECT_EQ(audio_->Device(), AudioDevice::System);
  }
  auto& source = MakeSource(Vec3(0, 0, 2), SineClip(1.0f));
  source.Play();
  StepSeconds(0.9f);
  EXPECT_TRUE(source.IsPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine::testing
