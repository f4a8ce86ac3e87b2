#pragma once
// Who drives the frames. On the desktop, and headless anywhere, a plain loop calls `frame` until
// it returns false, then `finish`, and returns. In a browser the page's animation frames call
// `frame` instead (a loop of our own would freeze the tab), so this never returns there: the
// callables must hold on to everything they use, nothing of the caller's stack frame.
#include <functional>

namespace engine {

void RunFrameLoop(bool headless, std::function<bool()> frame, std::function<void()> finish);

}  // namespace engine
