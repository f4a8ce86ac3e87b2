/*
 * Keeps scaled and unscaled time in one shared clock and splits each frame into fixed steps.
 * BeginFrame must run first in a frame: it clamps the elapsed time, advances both totals and
 * returns the step count. The caller then turns the fixed-step flag on and off around those steps,
 * which changes what DeltaTime answers.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Clock {
  TimeSettings settings;
  float timeScale = 1.0f;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double gameTime = 0.0;
  double realTime = 0.0;
  double fixedAccumulator = 0.0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

Clock& C() {
  static Clock clock;
  return clock;
}

}  // namespace

float Time::DeltaTime() {
  const Clock& c = C();
  return c.inFixedStep ? c.settings.fixedDeltaTime * (c.timeScale > 0.0f ? 1.0f : 0.0f) : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return C().settings.fixedDeltaTime; }
double Time::GameTime() { return C().gameTime; }
double Time::RealTime() { return C().realTime; }
float Time::TimeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, while NaN and infinity fall back to normal speed.
  C().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}
int64_t Time::FrameCount() { return C().frameCount; }
const TimeSettings& Time::Settings() { return C().settings; }
void Time::SetSettings(const TimeSettings& settings) { C().settings = settings; }
void Time::SetInFixedStep(bool inFixedStep) { C().inFixedStep = inFixedStep; }

int Time::BeginFrame(float unscaledSeconds) {
  Clock& c = C();
  if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
  unscaledSeconds = std::min(unscaledSeconds, c.settings.maximumDeltaTime);
  c.unscaledDeltaTime = unscaledSeconds;
  c.deltaTime = unscaledSeconds * c.timeScale;
  c.realTime += unscaledSeconds;
  c.gameTime += c.deltaTime;
  ++c.frameCount;

  c.fixedAccumulator += c.deltaTime;
  const double step = c.settings.fixedDeltaTime;
  int steps = 0;
  // The small tolerance keeps rounding from delaying a step that is due. With the default
  // settings, 0.05 s gives two steps and carries 0.01 s over; 1/3 s gives eight, and the 0.173 s
  // left is cut to 0.02 s.
  while (c.fixedAccumulator + 1e-9 >= step && steps < c.settings.maxFixedStepsPerFrame) {
    c.fixedAccumulator -= step;
    ++steps;
  }
  // A frame too slow for the cap drops the rest rather than spiralling.
  if (steps == c.settings.maxFixedStepsPerFrame) c.fixedAccumulator = std::min(c.fixedAccumulator, step);
  return steps;
}

void Time::Reset() {
  // Settings outlive a reset; time scale, totals and frame count do not.
  const TimeSettings settings = C().settings;
  C() = Clock{};
  C().settings = settings;
}

}  // namespace engine
