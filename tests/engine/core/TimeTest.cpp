/*
 * Drives the static Time clock with hand-picked frame lengths and checks scaled and unscaled time,
 * fixed step counts and the limits on long frames. The clock is global, so the fixture resets it
 * before each test, and tests that end on another time scale set it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace engine {
namespace {

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::SetSettings(TimeSettings{});
    Time::Reset();
  }
};

TEST_F(TimeTest, ScaledAndUnscaledClocks) {
  Time::BeginFrame(0.1f);
  Time::SetTimeScale(0.5f);
  Time::BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  Time::SetTimeScale(0.0f);
  Time::BeginFrame(0.1f);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  // Three frames of 0.1 s at scales 1, 0.5 and 0 give 0.1 + 0.05 + 0 of game time.
  EXPECT_NEAR(Time::GameTime(), 0.15, 1e-6);
  EXPECT_NEAR(Time::RealTime(), 0.3, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 3);
  Time::SetTimeScale(1.0f);
}

TEST_F(TimeTest, FixedStepsComeFromTheAccumulator) {
  // 1/60 s frames against a 0.02 s step: 5 steps every 6 frames.
  int steps = 0;
  for (int i = 0; i < 60; ++i) steps += Time::BeginFrame(1.0f / 60.0f);
  EXPECT_EQ(steps, 50);
}

TEST_F(TimeTest, SlowFramesAreClampedAndCapped) {
  EXPECT_EQ(Time::BeginFrame(10.0f), Time::Settings().maxFixedStepsPerFrame);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::Settings().maximumDeltaTime);
  // The dropped steps do not come back on the next frame.
  EXPECT_LE(Time::BeginFrame(0.02f), 2);
  EXPECT_EQ(Time::BeginFrame(-1.0f), 0);
}

TEST_F(TimeTest, PausedGameRunsNoFixedSteps) {
  Time::SetTimeScale(0.0f);
  int steps = 0;
  for (int i = 0; i < 10; ++i) steps += Time::BeginFrame(0.05f);
  EXPECT_EQ(steps, 0);
  Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine
