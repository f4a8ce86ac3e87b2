#include "engine/platform/PlatformFactory.h"

#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"

namespace engine {

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options) {
  if (options.headless) return std::make_unique<HeadlessPlatform>(options);
  Log::Error("this build has no window yet: run with --headless");
  return nullptr;
}

}  // namespace engine
