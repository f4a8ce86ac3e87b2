#include "engine/platform/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/device/FramePacing.h"
#include "engine/device/Screen.h"
#endif

namespace engine {
namespace {

void RunPlainLoop(const std::function<bool()>& frame, const std::function<void()>& finish) {
  while (frame()) {
  }
  finish();
}

#ifdef __EMSCRIPTEN__
struct BrowserLoop {
  std::function<bool()> frame;
  std::function<void()> finish;
  int interval = 0;
};

// A target frame rate below the display's skips animation frames (every second one for 30 on a
// 60 Hz screen); the browser offers no other pacing that keeps the frames smooth.
int FramesPerStep() {
  const int fps = FramePacing::TargetFrameRate();
  const float hz = Screen::RefreshRate() > 0.0f ? Screen::RefreshRate() : 60.0f;
  if (fps <= 0 || static_cast<float>(fps) >= hz) return 1;
  return std::max(1, static_cast<int>(std::lround(hz / static_cast<float>(fps))));
}

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  if (!loop->frame()) {
    emscripten_cancel_main_loop();
    loop->finish();
    delete loop;
    return;
  }
  const int interval = FramesPerStep();
  if (interval != loop->interval) {
    loop->interval = interval;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
  }
}
#endif

}  // namespace

void RunFrameLoop(bool headless, std::function<bool()> frame, std::function<void()> finish) {
#ifdef __EMSCRIPTEN__
  if (!headless) {
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    emscripten_set_main_loop_arg(&BrowserFrame, loop, 0, 1);
    return;  // not reached: the browser calls BrowserFrame from now on
  }
#endif
  (void)headless;
  RunPlainLoop(frame, finish);
}

}  // namespace engine
