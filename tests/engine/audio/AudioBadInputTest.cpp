// Bad settings and too many sounds: repaired or dropped with a warning, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

// Gives audio sources and clips settings out of range, missing or empty, then checks that play
// carries on with a repaired value and a logged warning. The table-driven part spoils one field
// before Play and reads the same field back after a few steps, so the repair must be written into
// the source itself. The later tests cap the audio world at four voices and start more sounds than
// fit. There a main clip that finds no voice keeps running unheard, while a one-shot that finds
// none is gone.
class BadAudioInput : public AudioWorldTest {};

struct SettingCase {
  const char* name;
  // Plain function pointers, so the lambdas in the table may capture nothing.
  void (*spoil)(AudioSource&);
  float (*read)(const AudioSource&);
  float expected;
};

class BadSetting : public BadAudioInput, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(BadSetting, IsClampedWithAWarning) {
  const SettingCase& c = GetParam();
  auto& source = MakeSource(Vec3(0, 0, 3), SineClip(1.0f));
  c.spoil(source);
  source.Play();
  Step(3);
  EXPECT_FLOAT_EQ(c.read(source), c.expected);
  // Three updates have run by now. The count stays at one because the first repair leaves a good
  // value behind for the later updates to find.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1) << "one warning, not one a frame";
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(std::isfinite(source.HeardVolume()));
}

// NaN compares false with everything, so a clamp built on less-than and greater-than alone can let
// it through. It has no nearest limit either, and the table expects full volume, 1.0, in its
// place.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Settings, BadSetting,
    ::testing::Values(
        SettingCase{"VolumeAboveOne", [](AudioSource& s) { s.volume = 3.0f; }, [](const AudioSource& s) { return s.volume; }, 1.0f},
        SettingCase{"NegativeVolume", [](AudioSource& s) { s.volume = -1.0f; }, [](const AudioSource& s) { return s.volume; }, 0.0f},
        SettingCase{"NaNVolume", [](AudioSource& s) { s.volume = kNaN; }, [](const AudioSource& s) { return s.volume; }, 1.0f},
        SettingCase{"ZeroPitch", [](AudioSource& s) { s.pitch = 0.0f; }, [](const AudioSource& s) { return s.pitch; }, AudioSource::kMinPitch},
        SettingCase{"NegativePitch", [](AudioSource& s) { s.pitch = -2.0f; }, [](const AudioSource& s) { return s.pitch; }, AudioSource::kMinPitch},
        SettingCase{"BlendAboveOne", [](AudioSource& s) { s.spatialBlend = 7.0f; }, [](const AudioSource& s) { return s.spatialBlend; }, 1.0f},
        SettingCase{"MaxBelowMin",
                    [](AudioSource& s) {
                      // With a minimum of 5 and a maximum of 2 the maximum is the one that moves,
                      // up to 5, leaving an empty fade range.
                      s.minDistance = 5.0f;
                      s.maxDistance = 2.0f;
                    },
                    [](const AudioSource& s) { return s.maxDistance; }, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadAudioInput, EqualDistancesCutOffSharplyWithoutDividingByZero) {
  auto& inside = MakeSource(Vec3(0, 0, 2), SineClip(1.0f));
  auto& outside = MakeSource(Vec3(0, 0, 4), SineClip(1.0f));
  for (AudioSource* s : {&inside, &outside}) {
    // A linear fade divides by maximum minus minimum, which is 0 here. The source at 2 m must be
    // at full volume and the one at 4 m silent, with nothing between.
    s->minDistance = s->maxDistance = 3.0f;
    s->Play();
  }
  Step(2);
  EXPECT_FLOAT_EQ(inside.HeardVolume(), 1.0f);
  EXPECT_FLOAT_EQ(outside.HeardVolume(), 0.0f);
}

TEST_F(BadAudioInput, AnEmptyClipIsOneSampleLongAndEndsAtOnce) {
  const AudioClipPtr empty = AudioClip::FromSamples("nothing", {}, 22050);
  EXPECT_TRUE(log_.Contains("has no samples", LogLevel::Warning));
  EXPECT_GT(empty->Length(), 0.0f);
  auto& source = MakeSource(Vec3(0), empty);
  source.Play();
  // Both ways of playing get the empty clip, because IsPlaying also covers one-shots: the final
  // check fails if either of them lingers.
  source.PlayOneShot(empty);
  Step(2);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(BadAudioInput, ABadSampleRateIsReplaced) {
  // A rate of 0 would leave the clip without a usable length. At the replacement rate these 100
  // samples last about 4.5 ms.
  const AudioClipPtr clip = AudioClip::FromSamples("odd", std::vector<float>(100, 0.1f), 0);
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_TRUE(log_.Contains("sample rate", LogLevel::Warning));
}

TEST_F(BadAudioInput, PlayingNothingWarns) {
  auto& source = MakeSource(Vec3(0), nullptr);
  source.Play();
  source.PlayOneShot(nullptr);
  // A one-shot brings its own clip, so it plays although the source has none. Its volume of 5 is
  // warned about but not refused, which makes it the single voice counted below.
  source.PlayOneShot(SineClip(1.0f), 5.0f);
  Step();
  EXPECT_TRUE(log_.Contains("Play: the audio source on \"Speaker\" has no clip", LogLevel::Warning));
  EXPECT_TRUE(log_.Contains("PlayOneShot: the audio source on \"Speaker\" has no clip", LogLevel::Warning));
  EXPECT_TRUE(log_.Contains("one-shot volume", LogLevel::Warning));
  EXPECT_EQ(audio_->ActiveVoiceCount(), 1);
}

// Four voices only: the fifth and sixth sounds push out the quietest and then the oldest.
class CrowdedAudio : public AudioWorldTest {
 protected:
  CrowdedAudio() : AudioWorldTest(AudioDevice::Null, 4) {}
};

TEST_F(CrowdedAudio, TheQuietestOneShotsAreDroppedAndMainClipsKept) {
  auto& music = MakeSource(Vec3(0), SineClip(10.0f), 0.0f);
  music.loop = true;
  music.Play();
  auto& shots = MakeSource(Vec3(0), nullptr, 0.0f);
  // The looping music and these three shots fill the four voices exactly, so whatever comes next
  // has to compete.
  for (const float level : {0.9f, 0.2f, 0.6f}) shots.PlayOneShot(SineClip(5.0f), level);
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 4);

  shots.PlayOneShot(SineClip(5.0f), 0.1f);  // quieter than all: itself dropped
  Step();
  shots.PlayOneShot(SineClip(5.0f), 0.5f);  // louder than the 0.2 one, which goes
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 4);
  EXPECT_TRUE(music.IsPlaying());
  // Two shots have been dropped by now, the 0.1 and the 0.2 one, yet only one warning is logged.
  // Music, 0.9, 0.6 and 0.5 remain.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);

  // A second main clip takes the place of the quietest one-shot (the 0.5 one).
  auto& engineHum = MakeSource(Vec3(0), SineClip(10.0f), 0.0f);
  engineHum.Play();
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 4);
  EXPECT_TRUE(engineHum.IsPlaying());
  EXPECT_EQ(engineHum.HeardVolume(), 1.0f);

  // All 200 are queued before a single update, and at 0.3 each is quieter than the 0.9 and 0.6
  // shots still playing.
  for (int i = 0; i < 200; ++i) shots.PlayOneShot(SineClip(0.1f), 0.3f);
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 4) << "a flood of one-shots never grows past the limit";
}

TEST_F(CrowdedAudio, MainClipsBeyondTheLimitKeepTheirTimeUnheard) {
  std::vector<AudioSource*> loops;
  // Six equal clips for four voices: two have to wait. The clips last 3 s so that none ends within
  // the test.
  for (int i = 0; i < 6; ++i) {
    loops.push_back(&MakeSource(Vec3(0), SineClip(3.0f), 0.0f));
    loops.back()->Play();
  }
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 4);
  StepSeconds(1.0f);
  for (AudioSource* s : loops) {
    EXPECT_TRUE(s->IsPlaying());
    // The waiting two must have advanced like the heard four. One step plus one second has passed,
    // hence the tolerance of two frames.
    EXPECT_NEAR(s->PlaybackTime(), 1.0f, 2 * kFrame);
  }
  // Five sources still want to play, one more than there are voices, so the count may not fall to
  // three.
  loops[0]->Stop();
  Step();
  EXPECT_EQ(audio_->ActiveVoiceCount(), 4) << "a waiting clip takes the freed voice";
}

}  // namespace
}  // namespace engine::testing
