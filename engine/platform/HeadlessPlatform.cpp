/*
 * Supplies scripted input in place of a window's events: PumpEvents never asks to stop, and a
 * requested screenshot makes Finish fail.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

bool HeadlessPlatform::Start(World& world) {
  (void)world;
  // Without a path the script stays empty and PushDue pushes nothing.
  return options_.inputScriptPath.empty() || script_.Load(options_.inputScriptPath);
}

bool HeadlessPlatform::PumpEvents(World& world) {
  (void)world;
  script_.PushDue(Time::RealTime());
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
