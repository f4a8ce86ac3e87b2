#pragma once
// The game clock. The frame loop advances it once per frame; everything else reads it.
// Game time is scaled (it stands still at time scale 0); real time is not.
#include <cstdint>

namespace engine {

struct TimeSettings {
  float fixedDeltaTime = 0.02f;     // one physics step
  float maximumDeltaTime = 1.0f / 3.0f;  // one frame never counts for more than this
  int maxFixedStepsPerFrame = 8;    // a slow frame runs at most this many steps, the rest is dropped
};

class Time {
 public:
  // Scaled seconds of the current frame (0 while paused).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  // Seconds of game time since the start (scaled).
  static double GameTime();
  // Seconds of unscaled time since the start.
  static double RealTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int64_t FrameCount();
  static const TimeSettings& Settings();
  static void SetSettings(const TimeSettings& settings);

  // --- driven by the frame loop ---
  // Starts a frame that took `unscaledSeconds` of wall time (clamped to the maximum) and
  // returns how many fixed steps it must run.
  static int BeginFrame(float unscaledSeconds);
  // While a fixed step runs, DeltaTime() answers the fixed step (as physics code expects).
  static void SetInFixedStep(bool inFixedStep);
  static void Reset();
};

}  // namespace engine
