#pragma once
// A real window for screenshot tests: an in-process SdlPlatform drawing through Mesa with no
// display (SDL_VIDEODRIVER=offscreen unless the environment says otherwise), frames stepped the
// way the program's loop steps them, and helpers that read colours out of the drawn picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Rect2D.h"
#include "engine/render/Renderer.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {

class RenderWindowTest : public WorldTest {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderSettings::Reset();
    PlatformOptions options;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    platform_ = std::make_unique<SdlPlatform>(options);
    ASSERT_TRUE(platform_->Start(W())) << "no GL context: these tests need SDL_VIDEODRIVER=offscreen and Mesa";
  }
  void TearDown() override { platform_.reset(); }  // the GL context goes before the world

  Renderer& R() { return *Renderer::Of(W()); }
  // Runs frames as the program does, then returns the picture of the last one.
  Picture Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      platform_->PumpEvents(W());
      W().Frame(kFrame);
      if (i + 1 < frames) platform_->EndFrame(W());
    }
    Picture p = R().ReadPixels();
    platform_->EndFrame(W());
    return p;
  }

  // Mean colour (0..1) of the (2r+1)² pixels round a pixel position; clamped to the picture.
  static Vec3 ColourAt(const Picture& p, Vec2 at, int r = 1) {
    Vec3 sum(0);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const int x = std::clamp(static_cast<int>(at.x) + dx, 0, p.width - 1);
        const int y = std::clamp(static_cast<int>(at.y) + dy, 0, p.height - 1);
        const uint8_t* px = &p.rgba[static_cast<size_t>((y * p.width + x) * 4)];
        sum += Vec3(px[0], px[1], px[2]) / 255.0f;
        ++n;
      }
    return sum / static_cast<float>(n);
  }
  // The screen rectangle round everything drawn under `root`.
  Rect2D ScreenBox(const SceneObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren<MeshRenderer>(renderers);
    Vec2 lo(1e9f), hi(-1e9f);
    for (const MeshRenderer* r : renderers) {
      Vec3 a, b;
      r->WorldBounds(a, b);
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
        if (const auto s = Camera::Main(W())->WorldToScreenPoint(p)) {
          lo = glm::min(lo, Vec2(*s));
          hi = glm::max(hi, Vec2(*s));
        }
      }
    }
    return Rect2D::FromCorners(lo, hi);
  }
  static float Luminance(const Vec3& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

  std::unique_ptr<SdlPlatform> platform_;
};

}  // namespace engine::testing
