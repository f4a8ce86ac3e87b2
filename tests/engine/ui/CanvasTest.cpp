/*
 * Checks how a canvas turns layout units into screen pixels. The scale factor comes from the
 * screen size against the reference resolution, and each rectangle is then worked out from its
 * parent's by anchors, pivot, offset and size. Expected values are written as sums in pixels, so
 * each term can be traced to a layout value times the scale.
 */
#include "UiFixture.h"

namespace engine::testing {
namespace {

class CanvasLayout : public UiFixture {};

TEST_F(CanvasLayout, ReferenceResolutionScalesToTheScreen) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  canvas_->referenceResolution = {1920, 1080};
  // At match 0 only the width counts: 2400 / 1920 = 1.25 and 1080 / 1920 = 0.5625. At match 1 only
  // the height does: 1080 / 1080 = 1.
  for (const Case& c : {Case{1920, 1080, 0.5f, 1}, Case{960, 540, 0.5f, 0.5f}, Case{2400, 1080, 1.0f, 1},
                        Case{2400, 1080, 0.0f, 1.25f}, Case{1080, 2400, 0.0f, 0.5625f}}) {
    Screen::Set(c.w, c.h);
    canvas_->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas_->ScaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST_F(CanvasLayout, AnchorsPivotAndNesting) {
  canvas_->referenceResolution = {640, 360};  // scale 2 on the 1280 × 720 screen
  SceneObject& panelObject = Make("Panel", &canvasObject_->GetTransform());
  UiRect& panel = panelObject.AddComponent<UiRect>();
  panel.anchorMin = panel.anchorMax = {1, 1};  // bottom right corner
  panel.pivot = {1, 1};
  panel.anchoredPosition = {-10, -10};
  panel.sizeDelta = {200, 100};
  const Rect2D p = panel.ScreenRect();
  // The offset of -10 and the width of 200 are doubled by the scale: 1280 - 20 - 400 = 860.
  EXPECT_FLOAT_EQ(p.x, 1280 - 20 - 400);
  EXPECT_FLOAT_EQ(p.y, 720 - 20 - 200);
  EXPECT_FLOAT_EQ(p.width, 400);

  UiRect& bar = Make("Bar", &panel.GetTransform()).AddComponent<UiRect>();
  bar.anchorMin = {0, 0};
  bar.anchorMax = {1, 0};  // stretched across the top
  bar.pivot = {0.5f, 0};
  // Along a stretched axis the size is added to the parent's: 400 - 20 × 2 = 360, with 20 pixels
  // left free on each side by the centred pivot.
  bar.sizeDelta = {-20, 30};
  bar.anchoredPosition = {0, 5};
  const Rect2D b = bar.ScreenRect();
  EXPECT_FLOAT_EQ(b.x, p.x + 20);
  EXPECT_FLOAT_EQ(b.y, p.y + 10);
  EXPECT_FLOAT_EQ(b.width, 360);
  EXPECT_FLOAT_EQ(b.height, 60);

  // Setting a screen position moves the layout position to match, through the scale.
  bar.SetScreenPosition({700, 300});
  EXPECT_EQ(bar.ScreenPosition(), Vec2(700, 300));
  // The element's own scale shrinks it about its pivot.
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(panel.ScreenRect().width, 200);
  // The pivot is the bottom right corner, so that corner stays at (1280 - 20, 720 - 20) while the
  // width halves.
  EXPECT_EQ(panel.ScreenRect().Max(), Vec2(1260, 700));
}

TEST_F(CanvasLayout, AWindowOfNoSizeLaysOutNothing) {
  UiRect& r = Rect("Button", {10, 10}, {100, 50});
  r.Object().AddComponent<Image>();
  Label& label = r.Object().AddComponent<Label>();
  label.text = "Play";
  Screen::Set(0, 0);
  EXPECT_EQ(canvas_->ScaleFactor(), 0.0f);
  const Rect2D rect = r.ScreenRect();
  EXPECT_TRUE(std::isfinite(rect.x) && std::isfinite(rect.width));
  EXPECT_TRUE(Overlay().Empty());
  Tap({0, 0});  // nothing to hit, nothing breaks
  // Going from screen back to layout undoes the scale, which is 0 here, so a plain division would
  // give infinity or NaN.
  r.SetScreenPosition({5, 5});
  EXPECT_TRUE(std::isfinite(r.anchoredPosition.x));
}

}  // namespace
}  // namespace engine::testing
