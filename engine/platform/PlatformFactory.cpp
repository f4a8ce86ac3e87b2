#include "engine/platform/PlatformFactory.h"

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options) {
  if (options.headless) return std::make_unique<HeadlessPlatform>(options);
  // Whether a window can open is only known when Start() tries; it reports the failure then.
  return std::make_unique<SdlPlatform>(options);
}

}  // namespace engine
