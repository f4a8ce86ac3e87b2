// What a player hears, rendered through the OpenAL loopback device into memory.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

// Renders the mix into memory and measures the recorded samples, so panning, fall-off, muting,
// pitch and pausing are judged by what comes out. A typical test sets up a source, steps the
// world, clears the recording and steps again before it measures. The step before the clearing
// matters: it lets a change take effect and keeps older sound out of the measurement. Channel 0 is
// the left ear and channel 1 the right.
class LoopbackAudio : public AudioWorldTest {
 protected:
  LoopbackAudio() : AudioWorldTest(AudioDevice::Loopback) {}
  // A failed assertion here keeps the test body from running, so no test measures a device that
  // renders nothing.
  void SetUp() override { ASSERT_EQ(audio_->Device(), AudioDevice::Loopback) << "no loopback device"; }

  // Loudness of a looping tone heard over half a second, after a frame to settle.
  float LevelOf(AudioSource& source) {
    source.loop = true;
    source.Play();
    Step(2);
    audio_->ClearRendered();
    StepSeconds(0.5f);
    // Stopping does not disturb the measurement, because nothing is stepped between here and the
    // reading of the recording. It leaves the source ready for the next call.
    source.Stop();
    return Loudness();
  }
};

struct SideCase {
  const char* name;
  Vec3 position;
  float listenerYaw;  // degrees the listener has turned to the right
  int louderChannel;  // 0 left, 1 right
};

class SideOfListener : public LoopbackAudio, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideOfListener, IsHeardLouderInThatEar) {
  const SideCase& c = GetParam();
  listener_->GetTransform().SetEulerAngles(Vec3(0, c.listenerYaw, 0));
  auto& source = MakeSource(c.position, SineClip(1.0f));
  source.minDistance = 1.0f;
  source.maxDistance = 50.0f;
  source.loop = true;
  source.Play();
  StepSeconds(0.5f);
  const float louder = Rms(c.louderChannel), quieter = Rms(1 - c.louderChannel);
  // The ratio alone could pass on near silence, so the louder ear must also carry real sound.
  EXPECT_GT(louder, 0.05f);
  EXPECT_GT(louder, 3.0f * quieter) << "left " << Rms(0) << " right " << Rms(1);
}

// In the last case the listener has turned 90 degrees to the left, which puts a source at world +Z
// on the right, channel 1.
INSTANTIATE_TEST_SUITE_P(Panning, SideOfListener,
                         ::testing::Values(SideCase{"Right", Vec3(5, 0, 0), 0.0f, 1},
                                           SideCase{"Left", Vec3(-5, 0, 0), 0.0f, 0},
                                           // The listener turned round: the same source is now on its left.
                                           SideCase{"RightBehindTurnedListener", Vec3(5, 0, 0), 180.0f, 0},
                                           SideCase{"AheadAfterQuarterTurn", Vec3(0, 0, 5), -90.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopbackAudio, InterfaceSoundIsCentredAndDoesNotFallOff) {
  // At 40 m with a maximum of 10 m a positioned sound would be silent. The blend of 0 takes
  // distance and direction out of it.
  auto& source = MakeSource(Vec3(40, 0, 0), SineClip(1.0f), 0.0f);
  source.maxDistance = 10.0f;
  source.loop = true;
  source.Play();
  StepSeconds(0.5f);
  EXPECT_GT(Rms(0), 0.05f);
  EXPECT_NEAR(Rms(0), Rms(1), 0.01f);
}

TEST_F(LoopbackAudio, LinearFallOffReachesSilenceAtMaxDistance) {
  auto& near = MakeSource(Vec3(0, 0, 1), SineClip(1.0f));
  near.minDistance = 1.0f;
  near.maxDistance = 21.0f;
  const float full = LevelOf(near);
  ASSERT_GT(full, 0.05f);
  struct Case {
    float distance;
    float expected;  // fraction of the level at min distance
  };
  // Between the limits the expected share is (21 - distance) / 20: at 6 m that is 15 / 20 = 0.75.
  // At 0.5 m, inside the minimum, it stays at 1, and from 21 m on it is 0.
  for (const Case c : {Case{0.5f, 1.0f}, Case{6.0f, 0.75f}, Case{11.0f, 0.5f}, Case{16.0f, 0.25f},
                       Case{21.0f, 0.0f}, Case{40.0f, 0.0f}}) {
    near.GetTransform().SetPosition(Vec3(0, 0, c.distance));
    audio_->ClearRendered();
    EXPECT_NEAR(LevelOf(near) / full, c.expected, 0.02f) << "at " << c.distance << " m";
  }
}

TEST_F(LoopbackAudio, MuteSilencesAndUnmuteRestoresWhilePlaybackGoesOn) {
  auto& source = MakeSource(Vec3(0, 0, 2), SineClip(4.0f));
  source.Play();
  StepSeconds(0.5f);
  const float before = Loudness();
  ASSERT_GT(before, 0.05f);

  source.mute = true;
  Step();
  audio_->ClearRendered();
  StepSeconds(0.5f);
  EXPECT_LT(Loudness(), 1e-4f);
  EXPECT_TRUE(source.IsPlaying());
  // Half a second before the mute, one frame to settle and half a second muted: the clock ran on
  // throughout.
  EXPECT_NEAR(source.PlaybackTime(), 1.0f + kFrame, 2 * kFrame);

  source.mute = false;
  Step();
  audio_->ClearRendered();
  StepSeconds(0.5f);
  EXPECT_NEAR(Loudness(), before, 0.05f * before);
}

TEST_F(LoopbackAudio, PitchTwoHalvesThePlayingTime) {
  for (const float pitch : {1.0f, 2.0f}) {
    audio_->ClearRendered();
    auto& source = MakeSource(Vec3(0, 0, 1), SineClip(1.0f), 0.0f);
    source.pitch = pitch;
    source.Play();
    StepSeconds(1.5f);
    EXPECT_FALSE(source.IsPlaying());
    // Count the rendered frames that carry sound.
    const auto& lr = audio_->RenderedSamples();
    size_t loud = 0;
    // The samples are interleaved, left then right, and a frame counts if either ear exceeds the
    // threshold. The few frames near a sine's zero crossings are missed, which the 0.03 s
    // tolerance has to absorb.
    for (size_t i = 0; i < lr.size() / 2; ++i) loud += std::abs(lr[2 * i]) > 1e-3f || std::abs(lr[2 * i + 1]) > 1e-3f;
    const float heardSeconds = static_cast<float>(loud) / static_cast<float>(audio_->LoopbackSampleRate());
    EXPECT_NEAR(heardSeconds, 1.0f / pitch, 0.03f) << "pitch " << pitch;
  }
}

TEST_F(LoopbackAudio, PausedGameHoldsWorldSoundsButNotInterfaceSounds) {
  auto& world = MakeSource(Vec3(0, 0, 1), SineClip(4.0f, 300.0f));
  auto& click = MakeSource(Vec3(0, 0, 0), SineClip(4.0f, 900.0f), 0.0f);
  click.ignoreTimeScale = true;
  world.Play();
  Step(3);
  Time::SetTimeScale(0.0f);
  Step();
  audio_->ClearRendered();
  StepSeconds(0.5f);
  EXPECT_LT(Loudness(), 1e-4f) << "a paused world is silent";
  // Started while the game is already paused. The world sound was just shown to be silent, so the
  // loudness measured next is the click's alone.
  click.Play();
  Step();
  audio_->ClearRendered();
  StepSeconds(0.5f);
  EXPECT_GT(Loudness(), 0.05f) << "the pause menu still clicks";
  Time::SetTimeScale(1.0f);
}

TEST_F(LoopbackAudio, WithoutAListenerEverythingIsSilent) {
  listener_->SetEnabled(false);
  auto& source = MakeSource(Vec3(0, 0, 1), SineClip(1.0f), 0.0f);
  source.Play();
  StepSeconds(0.5f);
  EXPECT_LT(Loudness(), 1e-4f);
  EXPECT_TRUE(log_.Contains("no audio listener", LogLevel::Warning));

  // The last enabled listener hears: a second one far away takes over.
  listener_->SetEnabled(true);
  auto& far = Make("Far ears").AddComponent<AudioListener>();
  far.GetTransform().SetPosition(Vec3(0, 0, 1000));
  // The source has to become positional, or the distance to the far listener would not matter. It
  // is then 999 m away with a maximum of 10 m.
  source.spatialBlend = 1.0f;
  source.maxDistance = 10.0f;
  Step();
  audio_->ClearRendered();
  StepSeconds(0.2f);
  EXPECT_LT(Loudness(), 1e-4f);
  // The first listener takes over again. The clip does not loop and about 0.93 s of its 1 s has
  // been stepped by the end, so longer waits here would run it out.
  far.SetEnabled(false);
  Step();
  audio_->ClearRendered();
  StepSeconds(0.2f);
  EXPECT_GT(Loudness(), 0.05f);
}

TEST_F(LoopbackAudio, ClipAtPointIsHeardThenItsObjectGoes) {
  const Ref<AudioSource> shot = Audio::PlayClipAtPoint(W(), SineClip(0.5f), Vec3(3, 0, 0));
  ASSERT_TRUE(shot);
  StepSeconds(0.3f);
  EXPECT_GT(Rms(1), 3.0f * Rms(0));
  StepSeconds(0.3f);
  // The reference turns false by itself once the object is gone; 0.6 s have passed for a 0.5 s
  // clip.
  EXPECT_FALSE(shot) << "the temporary object is destroyed when its clip has ended";
  EXPECT_EQ(W().Find("One shot audio"), nullptr);
}

}  // namespace
}  // namespace engine::testing
