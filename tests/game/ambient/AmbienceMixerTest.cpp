// The night's beds follow the listener in and out of rooms without a step, the wind rises and
// falls, the rooms set the reverb, and calls come now and then where they belong.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ambient/AmbienceMixer.h"
#include "tests/game/ambient/AmbientFixture.h"

namespace game::testing {
namespace {
using engine::RoomReverb;
using engine::Vec2;
using engine::Vec3;

// A mixer with two beds and two rooms, built so that expected levels can be read straight off the
// numbers. The wind has a swell and a dull indoor tone; the insects have neither, so their level
// settles at exactly 0.4 outdoors and 0.05 indoors. Room 0 is the house and room 1 the shed. Tests
// move the listener with Put and step the world to let the mixer follow.
class Ambience : public AmbientTest {
 protected:
  Ambience() {
    ears_ = &W().Find("Ears")->GetTransform();
    mixer_ = &Make("Night").AddComponent<AmbienceMixer>();
    wind_ = &Bed("Wind");
    insects_ = &Bed("Insects");
    mixer_->beds.push_back({.source = engine::Ref<engine::AudioSource>(wind_), .outdoors = 0.6f, .indoors = 0.2f,
                            .indoorTreble = 0.25f, .swellDepth = 0.6f, .swellSeconds = 20.0f});
    mixer_->beds.push_back({.source = engine::Ref<engine::AudioSource>(insects_), .outdoors = 0.4f, .indoors = 0.05f});
    // A house 10 by 8 m round (0, -10) and a shed turned a quarter round (-22, -12).
    mixer_->rooms.push_back({.centre = {0, -10}, .halfSize = {5, 4}, .reverb = RoomReverb::WoodenRoom});
    // The quarter turn swaps the half sizes in the world: the shed reaches 1.6 m from its centre
    // along x and 2.8 m along z.
    mixer_->rooms.push_back(
        {.centre = {-22, -12}, .halfSize = {2.8f, 1.6f}, .yawDegrees = 90, .reverb = RoomReverb::SmallWoodenRoom});
  }
  engine::AudioSource& Bed(const char* name) {
    engine::AudioSource& s = Make(name).AddComponent<engine::AudioSource>();
    s.clip = ClipOf(name, 12);
    s.group = engine::AudioGroup::Ambience;
    return s;
  }
  void Put(const Vec3& at) { ears_->SetPosition(at); }

  engine::Transform* ears_ = nullptr;
  AmbienceMixer* mixer_ = nullptr;
  engine::AudioSource *wind_ = nullptr, *insects_ = nullptr;
};

// RoomAt gives an index into rooms, or -1 in the open. The house spans x -5 to 5 and z -14 to -6,
// so (4.9, -6.1) is just inside a corner and z -5.5 is half a metre out. A lookup that ignored the
// yaw would get both of the shed's 2.6 m points the wrong way round.
TEST_F(Ambience, KnowsWhichRoomAPointIsIn) {
  struct Case {
    Vec3 at;
    int room;
  };
  for (const Case c : {Case{{0, 1, -10}, 0}, Case{{4.9f, 1, -6.1f}, 0}, Case{{0, 1, -5.5f}, -1},
                       Case{{0, 1, 0}, -1}, Case{{-22, 1, -12}, 1},
                       // The shed is turned: 2.6 m along x is past its depth, along z inside its width.
                       Case{{-19.4f, 1, -12}, -1}, Case{{-22, 1, -9.4f}, 1}}) {
    EXPECT_EQ(mixer_->RoomAt(c.at), c.room) << c.at.x << ", " << c.at.z;
  }
}

TEST_F(Ambience, WalkingIndoorsCrossfadesWithoutAStep) {
  Put({0, 1.7f, 4});
  // Lets the beds start before the first levels are taken, so their start is not measured as a
  // step.
  Step(2);
  ASSERT_TRUE(wind_->IsPlaying());
  ASSERT_TRUE(insects_->IsPlaying());
  EXPECT_EQ(audio_->Room(), RoomReverb::Open);
  float lastWind = wind_->volume, lastInsects = insects_->volume, largest = 0.0f;
  // At a walk into the house and on to its back wall.
  for (float z = 4.0f; z > -13.0f; z -= 1.4f * kFrame) {
    Put({0, 1.7f, z});
    Step();
    // Keeps the largest change of either bed in one frame over the whole walk, which passes the
    // front wall at z -6.
    largest = std::max({largest, std::abs(wind_->volume - lastWind), std::abs(insects_->volume - lastInsects)});
    lastWind = wind_->volume;
    lastInsects = insects_->volume;
  }
  StepSeconds(2.0f);
  EXPECT_EQ(mixer_->RoomIndex(), 0);
  EXPECT_EQ(audio_->Room(), RoomReverb::WoodenRoom);
  EXPECT_FLOAT_EQ(mixer_->Indoors(), 1.0f);
  // The limit is a rate per second, so one frame may use just its share of it; the small extra
  // absorbs float rounding.
  EXPECT_LE(largest, mixer_->maxStepPerSecond * kFrame + 1e-5f) << "a step the ear hears as a click";
  // A bound and not a value, because the wind goes on swelling indoors and sits at or below its
  // 0.2.
  EXPECT_LT(wind_->volume, 0.21f) << "the wind drops indoors";
  EXPECT_NEAR(insects_->volume, 0.05f, 1e-4f);
  EXPECT_NEAR(wind_->occlusion.highFrequencyGain, 0.25f, 1e-4f) << "and comes through the walls dull";
  Put({0, 1.7f, 3});
  StepSeconds(3.0f);
  EXPECT_EQ(audio_->Room(), RoomReverb::Open);
  EXPECT_NEAR(insects_->volume, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(wind_->occlusion.highFrequencyGain, 1.0f);
}

// Sixty seconds cover three of the wind's 20-second swells, so both its top and its bottom are met
// wherever the swell begins.
TEST_F(Ambience, TheWindRisesAndFallsButNeverStops) {
  Put({0, 1.7f, 4});
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < static_cast<int>(60.0f / kFrame); ++i) {
    Step();
    if (i < 60) continue;  // settled from its start
    lowest = std::min(lowest, wind_->volume);
    highest = std::max(highest, wind_->volume);
  }
  EXPECT_GT(highest, 0.5f);
  EXPECT_LT(lowest, 0.65f * highest) << "it swells";
  EXPECT_GT(lowest, 0.15f) << "a bed, never silence";
  EXPECT_FLOAT_EQ(insects_->volume, 0.4f) << "a bed without a swell stays put";
}

TEST_F(Ambience, CallsComeOnlyWhereTheyBelong) {
  mixer_->calls.push_back({.clips = {ClipOf("creak", 1)}, .everySeconds = {2, 3}, .distance = 0, .indoorsOnly = true});
  Put({0, 1.7f, 4});
  StepSeconds(10.0f);
  // The two beds are the baseline, so a third voice is a call. Ten seconds is more than three
  // times the longest wait of 3 s, enough for a creak to have come if it were allowed.
  EXPECT_EQ(Voices(), 2) << "no creak of the house out in the yard";
  Put({0, 1.7f, -10});
  int most = 0;
  for (int i = 0; i < static_cast<int>(10.0f / kFrame); ++i) {
    Step();
    // A creak lasts a second and could be over by the end of the loop, so the peak is kept. A peak
    // of exactly 3 also shows that creaks do not pile up.
    most = std::max(most, Voices());
  }
  EXPECT_EQ(most, 3) << "the house creaks round the listener";
  mixer_->calls.push_back({.clips = {ClipOf("owl", 2)}, .everySeconds = {1, 2}, .distance = 30, .reach = 60});
  Put({0, 1.7f, 4});
  EXPECT_TRUE(StepUntil([&] { return Voices() == 3; }, 4.0f)) << "an owl far off";
}

TEST_F(Ambience, ACallSoundsFromOneSpeakerMovedToEachPlace) {
  mixer_->calls.push_back({.clips = {ClipOf("owl", 1)}, .everySeconds = {2, 3}, .distance = 30, .reach = 60});
  Put({0, 1.7f, 4});
  Step();
  // Counted after the step, when the speaker already exists, so a later rise could only come from
  // objects made for calls.
  const size_t objects = W().Objects().size();
  const engine::AudioSource* speaker = mixer_->calls[0].speaker.Get();
  ASSERT_NE(speaker, nullptr);
  struct Place {
    Vec3 ears;
    float gain;  // through the room's walls or not
  };
  // Out in the yard, in the house (the owl muffled), and out again (clear once more).
  for (const Place& place : {Place{{0, 1.7f, 4}, 1.0f}, Place{{0, 1.7f, -10}, 0.6f}, Place{{0, 1.7f, 4}, 1.0f}}) {
    Put(place.ears);
    for (int call = 0; call < 2; ++call) {
      const Vec3 before = speaker->GetTransform().Position();
      // A call is noticed by the speaker jumping to a new place. Four seconds is longer than the
      // longest wait of 3 s, so a timeout means that no call came.
      ASSERT_TRUE(StepUntil([&] { return speaker->GetTransform().Position() != before; }, 4.0f));
      EXPECT_TRUE(speaker->IsPlaying());
      const Vec3 offset = speaker->GetTransform().Position() - place.ears;
      // Distance is measured on the ground plane alone, so a call's height does not count towards
      // the 30 m.
      EXPECT_NEAR(glm::length(Vec2(offset.x, offset.z)), 30.0f, 0.01f);
      EXPECT_FLOAT_EQ(speaker->occlusion.gain, place.gain) << "listening at z " << place.ears.z;
      EXPECT_FLOAT_EQ(speaker->maxDistance, 60.0f);
    }
  }
  EXPECT_EQ(W().Objects().size(), objects) << "no object made for a call";
}

TEST_F(Ambience, PausedTheMixHolds) {
  Put({0, 1.7f, 4});
  StepSeconds(1.0f);
  const float wind = wind_->volume;
  engine::Time::SetTimeScale(0.0f);
  // Moving into the house would fade the wind if the mixer ran, which makes an unchanged level
  // proof that it is held.
  Put({0, 1.7f, -10});
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(wind_->volume, wind);
  // The level the mixer set is kept while what is heard drops to nothing, so the mix can go on
  // from where it was.
  EXPECT_FLOAT_EQ(wind_->HeardVolume(), 0.0f) << "and the world is silent";
  // The time scale is shared by the whole process and would otherwise stay at zero for later
  // tests.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game::testing
