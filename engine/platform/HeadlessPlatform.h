#pragma once
#include "engine/platform/InputScript.h"
#include "engine/platform/Platform.h"

namespace engine {

// No window, no sound device: a fixed frame time of 1/60 s, as fast as the machine allows.
// An --input script is replayed into the input queue before each frame.
class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(PlatformOptions options) : options_(std::move(options)) {}
  bool Start(World& world) override;
  bool PumpEvents(World& world) override;
  float FrameSeconds() override { return 1.0f / 60.0f; }
  void EndFrame(World& world) override { (void)world; }
  bool Finish(World& world) override;
  bool Headless() const override { return true; }

 private:
  PlatformOptions options_;
  InputScript script_;
};

}  // namespace engine
