// The timeline player over a headless world: its end and stop, paths through their keys,
// stretches of activity, sounds and callbacks at their times, and a paused game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/timeline/TimelinePlayer.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {
namespace {

// Gives each test a timeline and a prop in a fresh world, and counts the stopped announcements.
// The handler also notes the time the timeline reads while it announces, since that has to be 0 by
// then. stoppedAt begins at -1 so that a handler that was not called cannot pass for one that read
// 0.
class TimelineTest : public WorldTest {
 protected:
  TimelineTest() : timeline(Make("Director").AddComponent<TimelinePlayer>()), prop(Make("Prop")) {
    timeline.stopped.Add([this](TimelinePlayer& t) {
      ++stops;
      stoppedAt = t.CurrentTime();
    });
  }
  // The time scale is global, so a test that pauses the game would otherwise freeze the tests
  // after it.
  ~TimelineTest() override { Time::SetTimeScale(1.0f); }

  Vec3 PropAt() const { return prop.GetTransform().Position(); }

  TimelinePlayer& timeline;
  SceneObject& prop;
  int stops = 0;
  float stoppedAt = -1.0f;
};

TEST_F(TimelineTest, PlayingToTheEndFiresStoppedOnceAndLeavesThePathAtItsLastKey) {
  timeline.AddPoseTrack(&prop).Key(0.0f, {0, 0, 0}, math::Identity()).Key(1.0f, {4, 0, 0}, math::Identity());
  // No duration was set, so the length comes from the last key.
  ASSERT_FLOAT_EQ(timeline.Duration(), 1.0f);
  Step();
  timeline.Play();
  StepSeconds(0.95f);
  EXPECT_TRUE(timeline.IsPlaying());
  EXPECT_EQ(stops, 0);
  // 0.95 + 0.1 = 1.05 s, just past the end at 1 s. The path must still be put at its last key
  // exactly, though no frame needs to land on it.
  StepSeconds(0.1f);
  EXPECT_FALSE(timeline.IsPlaying());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(stoppedAt, 0.0f) << "a stopped timeline reads time 0";
  EXPECT_EQ(PropAt(), Vec3(4, 0, 0));
  StepSeconds(2.0f);
  EXPECT_EQ(stops, 1) << "the end is announced once";
  EXPECT_EQ(PropAt(), Vec3(4, 0, 0)) << "the prop stays where the path left it";
}

TEST_F(TimelineTest, StopFiresStoppedOnceAndOnlyWhilePlaying) {
  // There are no tracks to take a length from, so the duration is set by hand.
  timeline.duration = 5.0f;
  timeline.Stop();
  EXPECT_EQ(stops, 0) << "stopping a timeline that does not play announces nothing";
  timeline.Play();
  StepSeconds(1.0f);
  timeline.Stop();
  timeline.Stop();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(timeline.IsPlaying());
  // 1 + 6 = 7 s, well past the 5 s at which the end would have been announced.
  StepSeconds(6.0f);
  EXPECT_EQ(stops, 1) << "a stopped timeline does not also reach its end";
}

TEST_F(TimelineTest, PlayRestartsAfterAStopButNotWhilePlaying) {
  timeline.duration = 2.0f;
  timeline.Play();
  StepSeconds(1.0f);
  timeline.Play();
  EXPECT_NEAR(timeline.CurrentTime(), 1.0f, 0.02f) << "a second Play carries on";
  // 1.0 + 1.1 = 2.1 s passes the 2 s end only if the second Play did not go back to 0.
  StepSeconds(1.1f);
  ASSERT_EQ(stops, 1);
  timeline.Play();
  StepSeconds(1.0f);
  EXPECT_TRUE(timeline.IsPlaying());
  // After a real stop, Play starts from 0 again, so one second later the time is 1 and not 3.
  EXPECT_NEAR(timeline.CurrentTime(), 1.0f, 0.02f);
}

TEST_F(TimelineTest, TheFirstFrameShowsTheOpeningPose) {
  timeline.AddPoseTrack(&prop).Key(0.0f, {1, 2, 3}, math::Identity()).Key(2.0f, {5, 2, 3}, math::Identity());
  timeline.playOnStart = true;
  Step();
  EXPECT_EQ(PropAt(), Vec3(1, 2, 3)) << "the frame it starts in draws time 0";
  Step();
  EXPECT_GT(PropAt().x, 1.0f);
}

// ------------------------------------------------------------------------------- paths

TEST(PoseTrackTest, PassesThroughEveryKeyWithItsPositionAndRotation) {
  PoseTrack track(nullptr);
  const std::vector<PoseKey> keys = {{0.0f, {{0, 0, 0}, math::FromEuler({0, 0, 0})}},
                                     {1.5f, {{3, 1, 0}, math::FromEuler({10, 90, 0})}},
                                     {2.0f, {{3, 1, 4}, math::FromEuler({0, 180, 0})}},
                                     {4.0f, {{-2, 0, 6}, math::FromEuler({-20, 270, 0})}}};
  // Keys are added last to first, so the track has to put them in time order itself.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) track.Key(it->time, it->pose.position, it->pose.rotation);
  for (const PoseKey& k : keys) {
    const Pose p = track.Sample(k.time);
    EXPECT_LT(glm::length(p.position - k.pose.position), 1e-4f) << "at " << k.time;
    EXPECT_LT(math::Angle(p.rotation, k.pose.rotation), 0.05f) << "at " << k.time;
  }
  // Times outside the keys hold the nearest end key instead of running on along the curve.
  EXPECT_EQ(track.Sample(-1.0f).position, keys.front().pose.position);
  EXPECT_EQ(track.Sample(9.0f).position, keys.back().pose.position);
}

TEST(PoseTrackTest, CarriesItsSpeedThroughAKeyAndRestsAtTheEnds) {
  PoseTrack track(nullptr);
  track.Key(0.0f, {0, 0, 0}, math::Identity()).Key(2.0f, {10, 0, 0}, math::Identity()).Key(4.0f, {20, 0, 0}, math::Identity());
  // Estimates the speed from two samples a millisecond either side of t. Near the ends t is kept
  // that far inside the path, so both samples lie on it.
  const auto speed = [&](float t) {
    const float h = 1e-3f;
    return (track.Sample(t + h).position.x - track.Sample(t - h).position.x) / (2 * h);
  };
  EXPECT_NEAR(speed(2.0f - 0.01f), speed(2.0f + 0.01f), 0.1f) << "no kink at the middle key";
  // 10 units in 2 s on both sides of the key gives 5 units a second. Easing in and out of each key
  // would give 0 here.
  EXPECT_NEAR(speed(2.0f), 5.0f, 0.1f) << "it passes the middle key at the path's pace, not stopping there";
  EXPECT_NEAR(speed(0.001f), 0.0f, 0.1f);
  EXPECT_NEAR(speed(3.999f), 0.0f, 0.1f);
  // The position must not move backwards between samples, so smoothing may not overshoot a key.
  // The small allowance is for rounding.
  for (float t = 0.0f; t < 4.0f; t += 0.1f) EXPECT_LE(track.Sample(t).position.x, track.Sample(t + 0.1f).position.x + 1e-4f);
}

// Yaws in degrees: the two keys, and the one expected halfway between them.
struct TurnCase {
  float fromYaw, toYaw, middleYaw;
};
class PoseTrackTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PoseTrackTurn, TurnsTheShortWayRound) {
  const TurnCase c = GetParam();
  PoseTrack track(nullptr);
  track.Key(0.0f, Vec3(0), math::FromEuler({0, c.fromYaw, 0})).Key(1.0f, Vec3(0), math::FromEuler({0, c.toYaw, 0}));
  const Quat middle = track.Sample(0.5f).rotation;
  // The blend must remain a unit quaternion, otherwise it would not be a pure rotation.
  EXPECT_NEAR(glm::length(Vec4(middle.x, middle.y, middle.z, middle.w)), 1.0f, 1e-5f);
  EXPECT_LT(math::Angle(middle, math::FromEuler({0, c.middleYaw, 0})), 0.5f);
}

// From 350 to 10 the short way is 20 degrees through 0; averaging the numbers would give 180. The
// turn from 90 to 269 is 179 degrees, one short of a half turn, where both ways would be equally
// long, so its middle is 90 + 89.5 = 179.5. The last case has equal keys, where there is no turn
// to blend.
INSTANTIATE_TEST_SUITE_P(Yaw, PoseTrackTurn,
                         ::testing::Values(TurnCase{0, 90, 45}, TurnCase{350, 10, 0}, TurnCase{10, 350, 0},
                                           TurnCase{90, 270 - 1, 179.5f}, TurnCase{180, 180, 180}));

TEST_F(TimelineTest, APathWhoseObjectIsGoneIsSkipped) {
  SceneObject& doomed = Make("Doomed");
  PoseTrack& path = timeline.AddPoseTrack(&doomed);
  path.Key(0.0f, Vec3(0), math::Identity()).Key(1.0f, Vec3(1), math::Identity());
  timeline.AddPoseTrack(&prop).Key(0.0f, Vec3(0), math::Identity()).Key(1.0f, Vec3(2), math::Identity());
  timeline.Play();
  StepSeconds(0.3f);
  // Destroyed in mid-play. The track's target must then read as empty, while the other path goes
  // on to its last key and the end is still announced.
  W().Destroy(doomed);
  StepSeconds(1.0f);
  EXPECT_FALSE(path.target);
  EXPECT_EQ(PropAt(), Vec3(2));
  EXPECT_EQ(stops, 1);
}

// ------------------------------------------------------------------------- stretches

struct AfterStopCase {
  ActivationTrack::AfterStop afterStop;
  bool activeBefore;
  bool activeAfter;
};
class TimelineActivation : public TimelineTest, public ::testing::WithParamInterface<AfterStopCase> {};

// Plays the same timeline twice, once to its end and once to a Stop inside the stretch, and
// expects the same final state. The third argument of AddActivation is the end time and not a
// length: at 2.5 s the object is hidden, while a length of 2 would show it until 3 s.
TEST_P(TimelineActivation, ShowsTheObjectForItsStretchThenLeavesItAsAsked) {
  const AfterStopCase c = GetParam();
  prop.SetActive(c.activeBefore);
  timeline.AddActivation(&prop, 1.0f, 2.0f).afterStop = c.afterStop;
  timeline.duration = 3.0f;
  timeline.Play();
  // Checked with no Step after Play, so Play itself must apply the state at time 0, even to an
  // object that was active.
  EXPECT_FALSE(prop.ActiveSelf()) << "hidden before its stretch";
  StepSeconds(1.5f);
  EXPECT_TRUE(prop.ActiveSelf());
  StepSeconds(1.0f);
  EXPECT_FALSE(prop.ActiveSelf()) << "hidden after its stretch";
  StepSeconds(1.0f);
  ASSERT_EQ(stops, 1);
  EXPECT_EQ(prop.ActiveSelf(), c.activeAfter);

  // A stop in the middle of the stretch leaves the same state as the end does.
  prop.SetActive(c.activeBefore);
  timeline.Play();
  StepSeconds(1.5f);
  timeline.Stop();
  EXPECT_EQ(prop.ActiveSelf(), c.activeAfter);
}

// Revert is tried from both states, since one alone could pass with a fixed result. Active and
// Inactive each start from the opposite state, so leaving the object alone would fail.
INSTANTIATE_TEST_SUITE_P(AfterStop, TimelineActivation,
                         ::testing::Values(AfterStopCase{ActivationTrack::AfterStop::Revert, true, true},
                                           AfterStopCase{ActivationTrack::AfterStop::Revert, false, false},
                                           AfterStopCase{ActivationTrack::AfterStop::Active, false, true},
                                           AfterStopCase{ActivationTrack::AfterStop::Inactive, true, false}));

// --------------------------------------------------------------- callbacks and sounds

TEST_F(TimelineTest, CallbacksFireOnceEachInTimeOrderAndTheLastBeforeTheEnd) {
  // The events are added out of order, and two share the time 1. They must run by time, and at
  // equal times in the order they were added.
  std::vector<std::string> heard;
  timeline.AddEvent(1.0f, [&] { heard.push_back("one"); });
  timeline.AddEvent(0.0f, [&] { heard.push_back("zero"); });
  // Reads stops when the callback runs, so the entry records whether the end had already been
  // announced.
  timeline.AddEvent(2.0f, [&] { heard.push_back(stops == 0 ? "two, still playing" : "two, too late"); });
  timeline.AddEvent(1.0f, [&] { heard.push_back("one again"); });
  timeline.Play();
  EXPECT_EQ(heard, std::vector<std::string>{"zero"}) << "a callback at 0 fires as it starts";
  StepSeconds(0.9f);
  EXPECT_EQ(heard.size(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"zero", "one", "one again"}));
  // 0.9 + 0.2 + 1.5 = 2.6 s. No duration is set, so the last event at 2 s is also the end, and the
  // callback must come before the stop in that frame.
  StepSeconds(1.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"zero", "one", "one again", "two, still playing"}));
  EXPECT_EQ(stops, 1);
}

TEST_F(TimelineTest, ACallbackThatStopsThePlayDropsTheRestOfItsFrame) {
  int later = 0;
  timeline.duration = 3.0f;
  timeline.AddEvent(1.0f, [&] { timeline.Stop(); });
  // Due at the same time as the event that stops the play, so it would run in that very frame if
  // the timeline did not look again after each callback.
  timeline.AddEvent(1.0f, [&] { ++later; });
  timeline.AddEvent(2.0f, [&] { ++later; });
  timeline.Play();
  StepSeconds(3.5f);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(later, 0);
}

TEST_F(TimelineTest, AStoppedHandlerMayPlayAgain) {
  timeline.duration = 0.5f;
  int plays = 1;
  // Play is called from inside the stopped announcement, so the timeline must already count as
  // stopped by then or the call would be ignored. Three plays of 0.5 s take about 1.5 s, which
  // fits in the 2 s stepped below.
  timeline.stopped.Add([&](TimelinePlayer& t) {
    if (plays < 3) {
      ++plays;
      t.Play();
    }
  });
  timeline.Play();
  StepSeconds(2.0f);
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(plays, 3);
  EXPECT_FALSE(timeline.IsPlaying());
}

TEST_F(TimelineTest, SoundsPlayOnTheirSourceAtTheirTime) {
  AudioWorld::Of(W());
  AudioSource& speaker = Make("Speaker").AddComponent<AudioSource>();
  // Five seconds of sound, so the clip cannot have run out by the check about 0.1 s after it
  // starts.
  const std::vector<float> samples(22050 * 5, 0.2f);
  timeline.AddSound(1.0f, &speaker, AudioClip::FromSamples("door", samples, 22050));
  timeline.duration = 2.0f;
  timeline.Play();
  StepSeconds(0.9f);
  EXPECT_FALSE(speaker.IsPlaying());
  StepSeconds(0.2f);
  EXPECT_TRUE(speaker.IsPlaying());
}

// ----------------------------------------------------------------------------- clocks

TEST_F(TimelineTest, APausedGameHoldsAGameTimeTimelineButNotARealTimeOne) {
  timeline.AddPoseTrack(&prop).Key(0.0f, Vec3(0), math::Identity()).Key(2.0f, Vec3(10, 0, 0), math::Identity());
  int cues = 0;
  timeline.AddEvent(1.5f, [&] { ++cues; });
  timeline.Play();
  StepSeconds(1.0f);
  const Vec3 held = PropAt();
  const float heldTime = timeline.CurrentTime();
  Time::SetTimeScale(0.0f);
  StepSeconds(3.0f);
  EXPECT_EQ(PropAt(), held);
  // Compared exactly: a time scale of 0 must add nothing at all, not merely very little.
  EXPECT_EQ(timeline.CurrentTime(), heldTime);
  EXPECT_EQ(cues, 0);
  EXPECT_TRUE(timeline.IsPlaying());

  // The clock is changed in mid-play and the timeline goes on from the held time of about 1 s. 1 +
  // 1.2 = 2.2 s passes both the cue at 1.5 s and the end at 2 s.
  timeline.clock = TimelinePlayer::Clock::Unscaled;
  StepSeconds(1.2f);
  EXPECT_EQ(cues, 1);
  EXPECT_EQ(stops, 1) << "real time runs on while the game is paused";
  EXPECT_EQ(PropAt(), Vec3(10, 0, 0));
}

}  // namespace
}  // namespace engine::testing
