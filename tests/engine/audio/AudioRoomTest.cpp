// Rooms and walls through the loopback device: a room's reverb rings on after a sound where
// the device has effects, a device without them plays the same sounds dry, and a muffled
// sound loses its treble.
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

// A short, bright knock: its own sound ends after 0.1 s, so what follows is the room.
AudioClipPtr Knock() {
  std::vector<float> s(2205);
  uint32_t noise = 12345;
  for (size_t i = 0; i < s.size(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    s[i] = 0.8f * white * std::exp(-static_cast<float>(i) / 600.0f);
  }
  return AudioClip::FromSamples("knock", s, 22050);
}

struct RoomCase {
  const char* name;
  bool effectsAllowed;
  RoomReverb room;
  bool rings;  // heard on after the knock
};

class RoomTail : public AudioWorldTest, public ::testing::WithParamInterface<RoomCase> {
 protected:
  RoomTail() : AudioWorldTest(AudioSettings{.device = AudioDevice::Loopback, .effects = GetParam().effectsAllowed}) {}
};

TEST_P(RoomTail, RingsOnlyInARoomOnADeviceWithEffects) {
  const RoomCase& c = GetParam();
  ASSERT_EQ(audio_->Device(), AudioDevice::Loopback);
  if (c.effectsAllowed && !audio_->HasRoomEffects()) GTEST_SKIP() << "this OpenAL has no EFX";
  EXPECT_EQ(audio_->HasRoomEffects(), c.effectsAllowed);
  audio_->SetRoom(c.room);
  EXPECT_EQ(audio_->Room(), c.room) << "kept even where it cannot be heard";
  StepSeconds(0.5f);  // the room's reverb fades in
  EXPECT_NEAR(audio_->RoomLevel(), c.rings ? 1.0f : 0.0f, 1e-4f);
  AudioSource& knock = MakeSource(Vec3(0, 0, 2), Knock());
  knock.maxDistance = 30.0f;
  knock.Play();
  audio_->ClearRendered();
  StepSeconds(0.6f);
  const size_t rate = static_cast<size_t>(audio_->LoopbackSampleRate());
  const float body = Rms(0, 0, rate / 10), tail = Rms(0, rate * 12 / 100, rate * 3 / 10);
  EXPECT_GT(body, 0.02f) << "the knock is heard dry or wet";
  if (c.rings)
    EXPECT_GT(tail, 0.01f * body) << "the room goes on ringing";
  else
    EXPECT_LT(tail, 1e-4f) << "dry: silence once the knock is over";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomTail,
    ::testing::Values(RoomCase{"WoodenRoom", true, RoomReverb::WoodenRoom, true},
                      RoomCase{"SmallWoodenRoom", true, RoomReverb::SmallWoodenRoom, true},
                      RoomCase{"StoneRoom", true, RoomReverb::StoneRoom, true},
                      RoomCase{"OpenYard", true, RoomReverb::Open, false},
                      // The browser's build, or any device without the extension: plain playback.
                      RoomCase{"WoodenRoomWithoutEffects", false, RoomReverb::WoodenRoom, false}),
    [](const auto& info) { return std::string(info.param.name); });

class Muffling : public AudioWorldTest {
 protected:
  Muffling() : AudioWorldTest(AudioDevice::Loopback) {}
  // Loudness of a high tone at the given treble.
  float HeardAt(float highFrequencyGain) {
    AudioSource& s = MakeSource(Vec3(0, 0, 2), SineClip(1.0f, 6000.0f));
    s.occlusion.highFrequencyGain = highFrequencyGain;
    s.loop = true;
    s.Play();
    Step(3);
    audio_->ClearRendered();
    StepSeconds(0.3f);
    s.Stop();
    Step();
    return Loudness();
  }
};

TEST_F(Muffling, ThroughAWallTheTrebleIsLost) {
  ASSERT_EQ(audio_->Device(), AudioDevice::Loopback);
  if (!audio_->HasRoomEffects()) GTEST_SKIP() << "this OpenAL has no EFX";
  const float clear = HeardAt(1.0f), muffled = HeardAt(0.1f);
  EXPECT_GT(clear, 0.05f);
  EXPECT_LT(muffled, 0.5f * clear);
}

}  // namespace
}  // namespace engine::testing
