#pragma once
// The windowed platform: an SDL window with a GL 3.3 core context (GLES 3.0 where core is not
// offered, as on phones), the renderer, device input turned into InputEvents, frame pacing, and
// the --screenshot PNG, and an --input script replayed beside the devices. `SDL_VIDEODRIVER=offscreen`
// runs it with no display at all; `BAZU_GL=es` asks for the phones' GLES 3.0 on the desktop too.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/InputScript.h"
#include "engine/device/FramePacing.h"
#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(PlatformOptions options);
  ~SdlPlatform() override;

  bool Start(World& world) override;
  bool PumpEvents(World& world) override;
  float FrameSeconds() override;
  void EndFrame(World& world) override;
  bool Finish(World& world) override;
  bool Headless() const override { return false; }

  // Writes the current picture (the last frame drawn again, interface included) as a PNG.
  bool WriteScreenshot(World& world, const std::string& path);
  bool Gles() const { return gles_; }

 private:
  void HandleEvent(World& world, const SDL_Event& e);
  void UpdateDrawableSize();
  void ApplyFramePacing();
  void ApplyFullscreen();
  void OpenController(int index);
  void Close();

  PlatformOptions options_;
  InputScript script_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Ref<Renderer> renderer_;  // owned by the world, which may go first
  bool sdlStarted_ = false;
  bool gles_ = false;
  bool minimised_ = false;
  bool fullscreen_ = false;
  int appliedVsync_ = -1;
  bool swapIntervalWorks_ = true;
  FramePacer pacer_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool firstFrame_ = true;
  bool mouseCaptured_ = false;
  struct { float x = 1.0f, y = 1.0f; } pointerScale_;  // drawable pixels per window unit
};

}  // namespace engine
