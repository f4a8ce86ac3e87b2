// World canvases in the screen's draw list, through a plain pinhole projection (a camera at the
// origin looking along +z): farther canvases go in before nearer ones whatever order they were
// made in, and a canvas close before the camera fades out instead of filling the view.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/DrawList2D.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class WorldCanvasDraw : public testing::UiFixture {
 protected:
  WorldCanvasDraw() {
    Overlay2D::SetProjector([](const Vec3& p) -> std::optional<Vec3> {
      if (p.z <= 1e-5f) return std::nullopt;
      return Vec3{640 + 600 * p.x / p.z, 360 - 600 * p.y / p.z, p.z};
    });
    canvasObject_->SetActive(false);  // only the world canvases draw
  }
  ~WorldCanvasDraw() override { Overlay2D::SetProjector(nullptr); }

  // A 1 m square sign `depth` metres before the camera, filled with `colour`.
  Canvas& Sign(const char* name, float depth, const Vec4& colour) {
    SceneObject& o = Make(name);
    o.GetTransform().SetPosition({0, 0, depth});
    Canvas& c = o.AddComponent<Canvas>();
    c.mode = CanvasMode::World;
    c.worldSize = {100, 100};
    c.worldUnitSize = 0.01f;
    Rect("Fill", {0, 0}, {100, 100}, &o.GetTransform()).Object().AddComponent<Image>().colour = colour;
    return c;
  }
  // Where the first vertex of `colour` (its opacity aside) lies in the list, or -1.
  static int FirstOf(const DrawList2D& list, const Vec3& colour) {
    for (size_t i = 0; i < list.vertices.size(); ++i)
      if (glm::length(Vec3(list.vertices[i].colour) - colour) < 1e-4f) return static_cast<int>(i);
    return -1;
  }
  // The opacity of the first vertex of `colour`, or 0 when none was drawn.
  static float OpacityOf(const DrawList2D& list, const Vec3& colour) {
    const int i = FirstOf(list, colour);
    return i < 0 ? 0.0f : list.vertices[static_cast<size_t>(i)].colour.w;
  }
};

const Vec3 kRed{1, 0, 0}, kGreen{0, 1, 0};

TEST_F(WorldCanvasDraw, FartherCanvasesAreDrawnFirst) {
  struct Case {
    const char* what;
    float red, green;  // depths
  };
  const Case cases[] = {{"the first made is nearer", 2, 6}, {"the first made is farther", 6, 2}, {"side by side far away", 20, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas& red = Sign("Red", c.red, Vec4(kRed, 1));
    Canvas& green = Sign("Green", c.green, Vec4(kGreen, 1));
    Step();
    const DrawList2D list = Overlay();
    const int r = FirstOf(list, kRed), g = FirstOf(list, kGreen);
    ASSERT_GE(r, 0);
    ASSERT_GE(g, 0);
    EXPECT_EQ(r < g, c.red > c.green) << "the farther sign goes in first, so the nearer covers it";
    W().Destroy(red.Object());
    W().Destroy(green.Object());
    Step();
  }
}

TEST_F(WorldCanvasDraw, ACanvasCloseBeforeTheCameraFadesOut) {
  Canvas& sign = Sign("Red", 5, Vec4(kRed, 1));
  struct Case {
    float depth;
    float lo, hi;  // the opacity drawn lies in [lo, hi]
  };
  // Wholly shown from nearFadeStart (1.2 m) on, gone at nearFadeEnd (0.7 m) and nearer.
  const Case cases[] = {{5.0f, 1, 1}, {1.3f, 1, 1}, {0.95f, 0.05f, 0.95f}, {0.7f, 0, 0}, {0.3f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    sign.GetTransform().SetPosition({0, 0, c.depth});
    Step();
    const float opacity = OpacityOf(Overlay(), kRed);
    EXPECT_GE(opacity, c.lo);
    EXPECT_LE(opacity, c.hi);
  }
  // A wide sign turned edge on, one end reaching behind the camera, counts as at the eye.
  sign.worldSize = {400, 100};
  sign.GetTransform().SetPosition({0, 0, 1.5f});
  sign.GetTransform().SetRotation(math::FromEuler({0, 80, 0}));
  Step();
  EXPECT_EQ(OpacityOf(Overlay(), kRed), 0.0f);
  sign.worldSize = {100, 100};
  // With the fade turned off a near sign is drawn whole.
  sign.GetTransform().SetRotation(math::Identity());
  sign.GetTransform().SetPosition({0, 0, 0.3f});
  sign.nearFadeStart = sign.nearFadeEnd = 0;
  Step();
  EXPECT_EQ(OpacityOf(Overlay(), kRed), 1.0f);
}

TEST_F(WorldCanvasDraw, ANearerCanvasFadingDoesNotDimAFartherOne) {
  Sign("Red", 0.5f, Vec4(kRed, 1));
  Sign("Green", 3, Vec4(kGreen, 1));
  Step();
  const DrawList2D list = Overlay();
  EXPECT_EQ(OpacityOf(list, kRed), 0.0f);
  EXPECT_EQ(OpacityOf(list, kGreen), 1.0f);
}

}  // namespace
}  // namespace engine
