#pragma once
// The real level in a real window, past its intro, for screenshots of what stands in it: a shot
// that is also written as a PNG when BAZU_SHOTS names a folder, and the pixels an object changes
// (drawn with it and without it).
#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "content/scenes/LevelScene.h"
#include "engine/ui/Button.h"
#include "tests/engine/render/RenderWindow.h"

namespace engine::testing {

class LevelWindowTest : public RenderWindowTest {
 protected:
  void SetUp() override {
    RenderWindowTest::SetUp();
    content::RegisterContent();
    ASSERT_TRUE(W().LoadSceneNow(content::kLevelScene));
    Run(1);
    ASSERT_TRUE(W().Find("IntroSkipButton")->GetComponent<Button>()->Click());
    Run(5);
  }
  Picture Shot(const char* name, int frames) {
    Picture p = Run(frames);
    if (const char* dir = std::getenv("BAZU_SHOTS")) platform_->WriteScreenshot(W(), std::string(dir) + "/" + name + ".png");
    return p;
  }
  // The next frame with `o` hidden.
  Picture Without(SceneObject& o) {
    o.SetActive(false);
    Picture p = Run(1);
    o.SetActive(true);
    return p;
  }
  // The pixels within `root`'s screen box that differ between two pictures, and the box round them.
  struct Footprint {
    Vec2 lo{1e9f}, hi{-1e9f};
    int pixels = 0;
    float Width() const { return hi.x - lo.x; }
    float Height() const { return hi.y - lo.y; }
  };
  Footprint Difference(const SceneObject& root, const Picture& with, const Picture& without) {
    const Rect2D box = ScreenBox(root);
    Footprint f;
    for (int y = std::max(0, int(box.y)); y < std::min(with.height, int(box.y + box.height) + 1); ++y)
      for (int x = std::max(0, int(box.x)); x < std::min(with.width, int(box.x + box.width) + 1); ++x) {
        const Vec2 p(static_cast<float>(x), static_cast<float>(y));
        if (glm::length(ColourAt(with, p, 0) - ColourAt(without, p, 0)) < 0.04f) continue;
        ++f.pixels;
        f.lo = glm::min(f.lo, p);
        f.hi = glm::max(f.hi, p);
      }
    return f;
  }
};

}  // namespace engine::testing
