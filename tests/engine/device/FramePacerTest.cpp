#include "engine/device/FramePacing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using Seconds = std::chrono::duration<double>;

// A loop on a clock of its own: each frame costs `work`, a swap under real vertical sync waits
// for the display's next refresh, and the pacer's sleeps move the clock on.
struct SimulatedLoop {
  double work = 0.002;
  double refreshHz = 60.0;
  bool swapWaits = false;  // vertical sync that really holds the swap to the display
  Clock::time_point now{};
  Clock::time_point start{};
  int sleeps = 0;
  FramePacer pacer{FramePacer::Timing{[this] { return now; },
                                      [this](Clock::time_point until) {
                                        if (until > now) now = until;
                                        ++sleeps;
                                      }}};

  void Advance(double seconds) { now += std::chrono::duration_cast<Clock::duration>(Seconds(seconds)); }

  // Frames drawn over `seconds` of the clock, from a start of `warmup` frames.
  double FramesPerSecond(FramePacer::Frame frame, double seconds, int warmup = 60) {
    for (int i = 0; i < warmup; ++i) RunFrame(frame);
    start = now;
    sleeps = 0;
    int frames = 0;
    while (Seconds(now - start).count() < seconds) {
      RunFrame(frame);
      ++frames;
    }
    return frames / Seconds(now - start).count();
  }

  void RunFrame(const FramePacer::Frame& frame) {
    Advance(work);
    if (swapWaits && frame.presented && !frame.minimised) {
      const double t = Seconds(now.time_since_epoch()).count();
      const double next = std::ceil(t * refreshHz - 1e-9) / refreshHz;
      Advance(next - t);
    }
    pacer.EndFrame(frame);
  }
};

FramePacer::Frame Asked(int fps, bool vsyncSet, int displayHz = 60) {
  FramePacer::Frame f;
  f.targetFps = fps;
  f.vsyncSet = vsyncSet;
  f.presented = true;
  f.displayHz = displayHz;
  return f;
}

TEST(FramePacerTest, HoldsTheTargetWhereVerticalSyncDoesNot) {
  struct Case {
    const char* what;
    int fps;
    bool vsyncSet;     // the driver took a swap interval of 1
    bool swapWaits;    // ... and honours it
    double work;       // seconds a frame costs
    int displayHz;
    double expectFps;
  };
  const Case cases[] = {
      {"no swap interval, the level", 60, false, false, 0.002, 60, 60},
      {"no swap interval, the menu", 120, false, false, 0.002, 60, 120},
      {"interval taken but ignored (offscreen)", 60, true, false, 0.002, 60, 60},
      {"interval ignored, refresh unknown", 120, true, false, 0.001, 0, 120},
      {"real vertical sync paces alone", 60, true, true, 0.002, 60, 60},
      {"real vertical sync wins over a higher target", 120, true, true, 0.002, 60, 60},
      {"frames slower than the target are not slowed further", 60, false, false, 0.025, 60, 40},
      {"no target: flat out", -1, false, false, 0.004, 60, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedLoop loop;
    loop.work = c.work;
    loop.swapWaits = c.swapWaits;
    loop.refreshHz = c.displayHz > 0 ? c.displayHz : 60.0;
    const double fps = loop.FramesPerSecond(Asked(c.fps, c.vsyncSet, c.displayHz), 10.0);
    EXPECT_NEAR(fps, c.expectFps, c.expectFps * 0.01);
  }
}

TEST(FramePacerTest, TrustsWorkingVerticalSyncAndNeverSleepsOnTopOfIt) {
  SimulatedLoop loop;
  loop.swapWaits = true;
  loop.FramesPerSecond(Asked(60, true), 5.0);
  EXPECT_TRUE(loop.pacer.VSyncPaces());
  EXPECT_EQ(loop.sleeps, 0);
}

TEST(FramePacerTest, VerticalSyncThatDoesNotWaitIsFoundOutAndForgottenOnReset) {
  SimulatedLoop loop;
  loop.FramesPerSecond(Asked(60, true), 2.0);
  EXPECT_FALSE(loop.pacer.VSyncPaces());
  // The setting changed: vertical sync is trusted again until measured.
  loop.pacer.Reset();
  loop.RunFrame(Asked(60, true));
  EXPECT_TRUE(loop.pacer.VSyncPaces());
}

TEST(FramePacerTest, ALongFrameStartsTheCountAgainInsteadOfRacingToCatchUp) {
  SimulatedLoop loop;
  const FramePacer::Frame level = Asked(60, false);
  loop.FramesPerSecond(level, 1.0);
  loop.Advance(0.5);  // a load, a hitch
  const double fps = loop.FramesPerSecond(level, 2.0, 0);
  EXPECT_NEAR(fps, 60.0, 0.6);
}

TEST(FramePacerTest, AMinimisedWindowNapsInsteadOfSpinning) {
  SimulatedLoop loop;
  FramePacer::Frame hidden = Asked(-1, true);
  hidden.presented = false;
  hidden.minimised = true;
  const double fps = loop.FramesPerSecond(hidden, 1.0);
  EXPECT_LE(fps, 100.0);
  EXPECT_GT(loop.sleeps, 0);
}

}  // namespace
}  // namespace engine
