// The mix: group volumes from the settings, the chase music ducking the night, the pause
// silencing the world but not the interface, and the voice limit keeping what matters.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

// Checks how a source's heard volume is built from its own volume, its group's volume, ducking,
// the pause and occlusion, and which sounds keep a voice when there are too few. Most tests start
// looping sources that ignore distance, change one influence, step the world and compare
// HeardVolume. The crowded tests use placed sources and four voices, where priority decides before
// loudness does. Group volumes are static and outlast a test, so the fixture resets them when it
// is destroyed.
class MixedAudio : public AudioWorldTest {
 protected:
  explicit MixedAudio(AudioDevice device = AudioDevice::Null, int voices = 64) : AudioWorldTest(device, voices) {}
  ~MixedAudio() override {
    for (int g = 0; g < kAudioGroupCount; ++g) AudioMix::SetGroupVolume(static_cast<AudioGroup>(g), 1.0f);
  }
  AudioSource& Loop(AudioGroup group, float volume = 1.0f) {
    AudioSource& s = MakeSource(Vec3(0, 0, 1), SineClip(2.0f), 0.0f);
    s.group = group;
    s.volume = volume;
    s.loop = true;
    s.Play();
    return s;
  }
};

TEST_F(MixedAudio, EachGroupVolumeScalesOnlyItsOwnSounds) {
  AudioSource* sources[kAudioGroupCount];
  // The group's number doubles as the array index, so the groups must be numbered from 0 without
  // gaps.
  for (int g = 0; g < kAudioGroupCount; ++g) sources[g] = &Loop(static_cast<AudioGroup>(g), 0.8f);
  struct Case {
    AudioGroup group;
    float set, kept;
  };
  for (const Case c : {Case{AudioGroup::Music, 0.5f, 0.5f}, Case{AudioGroup::Ambience, 0.0f, 0.0f},
                       Case{AudioGroup::Voice, 1.4f, 1.0f}, Case{AudioGroup::Interface, -1.0f, 0.0f},
                       Case{AudioGroup::Effects, 0.25f, 0.25f}}) {
    AudioMix::SetGroupVolume(c.group, c.set);
    Step(2);
    // Looks at every group and not just the changed one: the others must still be heard at 0.8.
    for (int g = 0; g < kAudioGroupCount; ++g) {
      const auto group = static_cast<AudioGroup>(g);
      EXPECT_NEAR(sources[g]->HeardVolume(), 0.8f * AudioMix::GroupVolume(group), 1e-5f) << AudioGroupName(group);
    }
    EXPECT_FLOAT_EQ(AudioMix::GroupVolume(c.group), c.kept) << AudioGroupName(c.group);
    // Back to 1 before the next case, so that only one group is turned down at a time.
    AudioMix::SetGroupVolume(c.group, 1.0f);
  }
}

TEST_F(MixedAudio, MusicDucksTheAmbienceSmoothlyAndLetsItBack) {
  // While music is heard the ambience goes down to 0.3 of its level over half a second, here from
  // 0.6 to 0.18.
  audio_->Mix().DuckWhileHeard(AudioGroup::Music, AudioGroup::Ambience, 0.3f, 0.5f);
  AudioSource& night = Loop(AudioGroup::Ambience, 0.6f);
  AudioSource& effect = Loop(AudioGroup::Effects, 0.6f);
  Step(3);
  ASSERT_NEAR(night.HeardVolume(), 0.6f, 1e-5f);
  AudioSource& music = Loop(AudioGroup::Music, 0.8f);
  float last = night.HeardVolume(), largestStep = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    largestStep = std::max(largestStep, std::abs(night.HeardVolume() - last));
    last = night.HeardVolume();
  }
  EXPECT_NEAR(night.HeardVolume(), 0.6f * 0.3f, 1e-4f) << "ducked within a second";
  EXPECT_NEAR(effect.HeardVolume(), 0.6f, 1e-5f) << "only the ambience ducks";
  // The whole drop is 0.42, and at 30 frames in half a second that is 0.014 a frame. A sudden cut
  // would show up as one step of 0.42.
  EXPECT_LE(largestStep, 0.6f * 0.7f / 30.0f + 1e-4f) << "half a second's ramp, a thirtieth of it a frame";
  music.Stop();
  StepSeconds(1.0f);
  EXPECT_NEAR(night.HeardVolume(), 0.6f, 1e-4f);
}

TEST_F(MixedAudio, AGroupCannotDuckItself) {
  audio_->Mix().DuckWhileHeard(AudioGroup::Music, AudioGroup::Music, 0.1f);
  AudioSource& music = Loop(AudioGroup::Music);
  StepSeconds(1.0f);
  // Had the rule been accepted, the music would have pulled itself down to 0.1.
  EXPECT_FLOAT_EQ(music.HeardVolume(), 1.0f);
  EXPECT_TRUE(log_.Contains("cannot duck itself", LogLevel::Warning));
}

TEST_F(MixedAudio, PauseSilencesTheWorldButNotTheInterface) {
  AudioSource& night = Loop(AudioGroup::Ambience);
  AudioSource& music = Loop(AudioGroup::Music);
  AudioSource& menu = Loop(AudioGroup::Interface);  // no ignoreTimeScale: the group alone keeps it going
  Step(3);
  Time::SetTimeScale(0.0f);
  // Read after the scale is set but before any step, so the times compared later start at the
  // pause itself.
  const float menuAt = menu.PlaybackTime(), nightAt = night.PlaybackTime();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(night.HeardVolume(), 0.0f);
  EXPECT_FLOAT_EQ(music.HeardVolume(), 0.0f);
  EXPECT_FLOAT_EQ(menu.HeardVolume(), 1.0f);
  EXPECT_FLOAT_EQ(night.PlaybackTime(), nightAt) << "held, not running on silently";
  EXPECT_NEAR(menu.PlaybackTime() - menuAt, 0.5f, 0.05f);
  Time::SetTimeScale(1.0f);
  Step(2);
  EXPECT_FLOAT_EQ(night.HeardVolume(), 1.0f);
}

// Four device voices for everything.
class CrowdedMix : public MixedAudio {
 protected:
  CrowdedMix() : MixedAudio(AudioDevice::Null, 4) {}
  // Returns the source without starting it, as some tests loop its main clip and others only send
  // one-shots through it.
  AudioSource& At(float metres, AudioPriority priority) {
    AudioSource& s = MakeSource(Vec3(0, 0, metres), SineClip(1.0f));
    s.maxDistance = 100.0f;
    s.priority = priority;
    return s;
  }
};

TEST_F(CrowdedMix, ABurstNeverDropsWhatMatters) {
  AudioSource& steps = At(30.0f, AudioPriority::Critical);  // far and quiet, yet it must be heard
  steps.loop = true;
  steps.Play();
  AudioSource& bed = At(1.0f, AudioPriority::Background);
  bed.loop = true;
  bed.Play();
  Step(2);
  ASSERT_EQ(audio_->ActiveVoiceCount(), 2);
  std::vector<AudioSource*> burst;
  for (int i = 0; i < 8; ++i) {
    burst.push_back(&At(2.0f + i, AudioPriority::Normal));
    // Eight one-shots compete for what the critical steps leave. Their main clips are never
    // started, so IsPlaying on a burst source tells whether its one-shot survived.
    burst.back()->PlayOneShot(SineClip(0.5f));
  }
  Step(2);
  EXPECT_TRUE(steps.IsPlaying());
  EXPECT_GT(steps.HeardVolume(), 0.0f);
  // The steps hold one voice and the burst the other three, having pushed out the nearer but less
  // important background loop.
  EXPECT_EQ(audio_->ActiveVoiceCount(), 4);
  // The scream comes in the middle of the burst: it takes a voice from the crowd.
  AudioSource& scream = At(0.5f, AudioPriority::Critical);
  scream.PlayOneShot(SineClip(0.3f));
  Step();
  int heardBurst = 0;
  for (AudioSource* s : burst) heardBurst += s->IsPlaying();
  EXPECT_TRUE(scream.IsPlaying());
  EXPECT_TRUE(steps.IsPlaying());
  EXPECT_EQ(heardBurst, 2) << "the critical two hold two of the four voices";
  // The background loop was pushed out, kept its time, and comes back once the burst is over.
  EXPECT_TRUE(bed.IsPlaying());
  StepSeconds(0.7f);
  EXPECT_EQ(audio_->ActiveVoiceCount(), 2);
  // Five steps and 0.7 s make about 0.78 s, still inside the first pass of the 1 s loop. More than
  // 0.6 s is reached only if the clock also ran while the loop had no voice.
  EXPECT_GT(bed.PlaybackTime(), 0.6f);
}

TEST_F(CrowdedMix, LowPrioritySoundsNeverPushOutHigherOnes) {
  std::vector<AudioSource*> high;
  for (int i = 0; i < 4; ++i) {
    high.push_back(&At(20.0f, AudioPriority::High));
    // Far away and played at 0.2, these are much quieter than the newcomer at 0.5 m, so only their
    // priority can save them.
    high.back()->PlayOneShot(SineClip(1.0f), 0.2f);
  }
  Step();
  AudioSource& loud = At(0.5f, AudioPriority::Normal);
  loud.PlayOneShot(SineClip(1.0f));
  Step();
  // A one-shot that gets no voice does not wait for one, so its source is not playing at all.
  EXPECT_FALSE(loud.IsPlaying()) << "louder, but less important";
  for (AudioSource* s : high) EXPECT_TRUE(s->IsPlaying());
}

TEST_F(MixedAudio, OcclusionLowersWhatIsHeard) {
  AudioSource& s = Loop(AudioGroup::Effects, 0.8f);
  s.occlusion.gain = 0.5f;
  Step(2);
  // The gain multiplies the source's own volume: 0.8 times 0.5 is 0.4.
  EXPECT_NEAR(s.HeardVolume(), 0.4f, 1e-5f);
  s.occlusion.gain = 3.0f;
  Step();
  EXPECT_FLOAT_EQ(s.occlusion.gain, 1.0f) << "repaired";
  EXPECT_TRUE(log_.Contains("occlusion gain", LogLevel::Warning));
}

}  // namespace
}  // namespace engine::testing
