#pragma once
// Frame pacing that the game asks for (the latest request holds); the windowed platform follows it.
#include <chrono>
#include <functional>

namespace engine {

class FramePacing {
 public:
  static void SetTargetFrameRate(int fps);  // <= 0: as fast as the display allows
  static int TargetFrameRate();
  static void SetVSync(bool on);
  static bool VSync();
};

// Holds a windowed loop to the target frame rate wherever vertical sync does not: when the swap
// interval could not be set, and when it was accepted but the swap returns at once anyway (an
// offscreen or virtual display accepts it and presents at any rate). Vertical sync counts as
// pacing until the frames it lets through come clearly faster than the display refreshes.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // The clock and the sleep, replaced in tests by a clock of their own.
  struct Timing {
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
  };
  struct Frame {
    int targetFps = -1;       // what the game asks (FramePacing::TargetFrameRate)
    bool vsyncSet = false;    // a swap interval of 1 asked for and accepted by the driver
    bool presented = false;   // a picture was swapped this frame
    bool minimised = false;
    int displayHz = 0;        // the display's refresh rate; 0 when unknown (taken as 60)
  };

  FramePacer();
  explicit FramePacer(Timing timing);

  // Call once a frame, after the swap: sleeps as long as the frame rate asks.
  void EndFrame(const Frame& frame);
  // Whether vertical sync was last trusted to pace the loop.
  bool VSyncPaces() const { return vsyncPaces_; }
  // Forget what was measured (the vertical sync setting changed).
  void Reset();

 private:
  static constexpr int kMeasuredFrames = 30;
  void Measure(const Frame& frame, Clock::time_point now);

  Timing timing_;
  Clock::time_point frameEnd_{};  // when the last paced frame ended, as the beat counts it
  Clock::time_point lastPresent_{};
  Clock::duration measured_{};
  int measuredFrames_ = 0;
  int pacedFps_ = 0;
  bool havePresent_ = false;
  bool vsyncDisproved_ = false;
  bool vsyncPaces_ = false;
};

}  // namespace engine
