#pragma once
#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

// The headless platform for --headless, else the windowed one. nullptr (with an error line)
// when the windowed platform cannot exist on this machine.
std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options);

}  // namespace engine
