#include "engine/device/FramePacing.h"

#include <thread>

namespace engine {
namespace {
int gTargetFps = -1;
bool gVSync = true;

// Refresh rates vary a little and frames jitter: vertical sync that really waits never lets
// frames through a quarter faster than the display shows them.
constexpr double kFasterThanDisplay = 1.25;
// With nothing drawn nothing paces the loop; it must not spin a core either.
constexpr auto kMinimisedNap = std::chrono::milliseconds(10);
}  // namespace

void FramePacing::SetTargetFrameRate(int fps) { gTargetFps = fps; }
int FramePacing::TargetFrameRate() { return gTargetFps; }
void FramePacing::SetVSync(bool on) { gVSync = on; }
bool FramePacing::VSync() { return gVSync; }

FramePacer::FramePacer()
    : FramePacer(Timing{[] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }}) {}

FramePacer::FramePacer(Timing timing) : timing_(std::move(timing)) {}

void FramePacer::Reset() {
  vsyncDisproved_ = false;
  havePresent_ = false;
  measuredFrames_ = 0;
  measured_ = {};
}

void FramePacer::Measure(const Frame& frame, Clock::time_point now) {
  if (!frame.presented || frame.minimised) {
    havePresent_ = false;  // a gap without swaps says nothing about the swap's wait
    return;
  }
  if (havePresent_) {
    measured_ += now - lastPresent_;
    if (++measuredFrames_ == kMeasuredFrames) {
      const double hz = frame.displayHz > 0 ? frame.displayHz : 60.0;
      const double seconds = std::chrono::duration<double>(measured_).count() / kMeasuredFrames;
      if (seconds * hz * kFasterThanDisplay < 1.0) vsyncDisproved_ = true;
      measuredFrames_ = 0;
      measured_ = {};
    }
  }
  lastPresent_ = now;
  havePresent_ = true;
}

void FramePacer::EndFrame(const Frame& frame) {
  const Clock::time_point now = timing_.now();
  // Only the frames vertical sync was trusted with tell whether it waits; paced ones would not.
  if (frame.vsyncSet && !vsyncDisproved_) Measure(frame, now);
  vsyncPaces_ = frame.vsyncSet && !vsyncDisproved_ && !frame.minimised;
  if (frame.targetFps > 0 && !vsyncPaces_) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frame.targetFps));
    if (frame.targetFps != pacedFps_) {  // a new rate counts from now
      pacedFps_ = frame.targetFps;
      frameEnd_ = now;
      return;
    }
    // Each frame may end one period after the last one did. A frame that ran over is not made
    // to wait; one late by less than a period keeps the beat (the next one may catch up), one
    // later than that (a load, a hitch) starts the count again rather than racing to catch up.
    const Clock::time_point due = frameEnd_ + period;
    if (now < due) {
      timing_.sleepUntil(due);
      frameEnd_ = due;
    } else {
      frameEnd_ = now - due < period ? due : now;
    }
    return;
  }
  pacedFps_ = 0;
  if (frame.minimised) timing_.sleepUntil(now + kMinimisedNap);
}

}  // namespace engine
