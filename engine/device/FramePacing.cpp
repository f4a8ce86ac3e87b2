#include "engine/device/FramePacing.h"

namespace engine {
namespace {
int gTargetFps = -1;
bool gVSync = true;
}  // namespace

void FramePacing::SetTargetFrameRate(int fps) { gTargetFps = fps; }
int FramePacing::TargetFrameRate() { return gTargetFps; }
void FramePacing::SetVSync(bool on) { gVSync = on; }
bool FramePacing::VSync() { return gVSync; }

}  // namespace engine
