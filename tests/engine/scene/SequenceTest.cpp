/*
 * Checks how coroutine sequences start, wait, nest and stop on a component. StartSequence runs the
 * body at once up to its first wait; after that the world's frames resume it, and the returned
 * handle tells whether it is still running. The sequences write notes stamped with the frame
 * number into the Scripted component, so the tests can compare both the order and the frame of
 * what happened.
 */
#include <vector>

#include "tests/support/WorldTest.h"

namespace engine {
namespace {

// A component whose sequences write what they did, with the frame they did it in.
class Scripted : public Component {
 public:
  std::vector<std::string> events;
  void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

class SequenceTest : public testing::WorldTest {
 protected:
  // The first call makes the actor and runs one frame. That is why notes written straight from
  // StartSequence end in "@1" and those of the next step in "@2".
  Scripted& Actor() {
    if (!actor_) {
      actor_ = &Make("Actor").AddComponent<Scripted>();
      Step();
    }
    return *actor_;
  }
  Scripted* actor_ = nullptr;
};

Sequence WaitGame(Scripted& s, float seconds) {
  s.Note("start");
  co_await Wait(seconds);
  s.Note("game");
}

Sequence WaitReal(Scripted& s, float seconds) {
  co_await WaitRealtime(seconds);
  s.Note("real");
}

TEST_F(SequenceTest, GameWaitsStandStillWhilePausedRealWaitsDoNot) {
  Scripted& s = Actor();
  SequenceHandle game = s.StartSequence(WaitGame(s, 0.5f));
  SequenceHandle real = s.StartSequence(WaitReal(s, 0.5f));
  EXPECT_EQ(s.events, (std::vector<std::string>{"start@1"})) << "runs at once up to its first wait";
  Time::SetTimeScale(0.0f);
  StepSeconds(1.0f);
  EXPECT_FALSE(real.IsRunning());
  EXPECT_TRUE(game.IsRunning());
  Time::SetTimeScale(1.0f);
  // The paused second counted for nothing, so 0.45 of the 0.5 seconds are used here and 0.55 after
  // the next step.
  StepSeconds(0.45f);
  EXPECT_TRUE(game.IsRunning());
  StepSeconds(0.1f);
  EXPECT_FALSE(game.IsRunning());
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[1].substr(0, 5), "real@");
  EXPECT_EQ(s.events[2].substr(0, 5), "game@");
}

Sequence Forever(Scripted& s) {
  for (;;) {
    co_await NextFrame();
    s.Note("tick");
  }
}

TEST_F(SequenceTest, NextFrameNeverResumesInTheSameFrameAndStopEndsIt) {
  Scripted& s = Actor();
  SequenceHandle h = s.StartSequence(Forever(s));
  Step(3);
  EXPECT_EQ(s.events, (std::vector<std::string>{"tick@2", "tick@3", "tick@4"}));
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  Step(3);
  EXPECT_EQ(s.events.size(), 3u);
  EXPECT_EQ(W().Scheduler().RunningCount(), 0);
}

// The handle is taken by reference because the body starts running before StartSequence has
// returned it. The first wait gives the caller time to assign it; Stop before that would act on an
// empty handle.
Sequence StopsItself(Scripted& s, SequenceHandle& self) {
  co_await NextFrame();
  s.Note("before");
  self.Stop();
  s.Note("after");  // the rest of this step runs; nothing after the next wait does
  co_await NextFrame();
  s.Note("never");
}

TEST_F(SequenceTest, ASequenceThatStopsItselfNeverResumes) {
  Scripted& s = Actor();
  SequenceHandle self;
  self = s.StartSequence(StopsItself(s, self));
  Step(3);
  EXPECT_EQ(s.events, (std::vector<std::string>{"before@2", "after@2"}));
}

Sequence Inner(Scripted& s) {
  s.Note("inner start");
  co_await Wait(0.1f);
  s.Note("inner end");
}

Sequence Outer(Scripted& s) {
  s.Note("outer start");
  co_await Inner(s);
  s.Note("outer end");
  co_await WaitUntil([&s] { return s.events.size() > 100; });
}

TEST_F(SequenceTest, ASequenceAwaitingAnother) {
  Scripted& s = Actor();
  SequenceHandle h = s.StartSequence(Outer(s));
  StepSeconds(0.2f);
  ASSERT_EQ(s.events.size(), 4u);
  EXPECT_EQ(s.events[0], "outer start@1");
  EXPECT_EQ(s.events[1], "inner start@1");
  EXPECT_EQ(s.events[2].substr(0, 10), "inner end@");
  EXPECT_EQ(s.events[3].substr(0, 10), "outer end@");
  // Both prefixes are 10 characters long, so the rest of each note is its frame number.
  EXPECT_EQ(s.events[2].substr(10), s.events[3].substr(10)) << "the caller resumes as soon as the inner ends";
  EXPECT_TRUE(h.IsRunning());  // waiting on its predicate
  // Brings the count from 4 to 104, past the 100 the predicate waits for.
  for (int i = 0; i < 100; ++i) s.events.push_back("x");
  Step(2);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, DeactivationAndDestructionStopSequencesForGood) {
  Scripted& s = Actor();
  SequenceHandle a = s.StartSequence(Forever(s));
  s.Object().SetActive(false);
  EXPECT_FALSE(a.IsRunning());
  Step(2);
  s.Object().SetActive(true);
  Step(2);
  EXPECT_TRUE(s.events.empty()) << "reactivation does not bring a stopped sequence back";

  SequenceHandle b = s.StartSequence(Forever(s));
  s.SetEnabled(false);  // disabling the component alone does not stop its sequences
  Step();
  // The one note is from the second sequence; the first was stopped before it had its first frame.
  EXPECT_EQ(s.events.size(), 1u);
  W().Destroy(s.Object());
  // The actor is destroyed during these frames, so only the handle is used afterwards.
  Step(3);
  EXPECT_FALSE(b.IsRunning());
}

TEST_F(SequenceTest, NothingStartsOnAnInactiveObject) {
  Scripted& s = Actor();
  s.Object().SetActive(false);
  SequenceHandle h = s.StartSequence(Forever(s));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log_.Contains("inactive object \"Actor\"", LogLevel::Warning));
}

TEST_F(SequenceTest, InvokeCallsLaterOnGameTime) {
  Scripted& s = Actor();
  int calls = 0;
  s.Invoke([&] { ++calls; }, 0.5f);
  StepSeconds(0.4f);
  // At 0.4 seconds the call is not yet due, at 0.6 it has been made, and a further second must not
  // repeat it.
  EXPECT_EQ(calls, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(calls, 1);
  StepSeconds(1.0f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
