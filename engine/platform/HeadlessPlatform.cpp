#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessPlatform::Start(World& world) {
  (void)world;
  if (!options_.inputScriptPath.empty()) {
    Log::Error("--input is not available yet in this build");
    return false;
  }
  return true;
}

bool HeadlessPlatform::Finish(World& world) {
  (void)world;
  if (!options_.screenshotPath.empty()) {
    Log::Error("--screenshot needs a window: run without --headless (SDL_VIDEODRIVER=offscreen works)");
    return false;
  }
  return true;
}

}  // namespace engine
