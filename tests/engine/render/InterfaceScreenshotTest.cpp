// The interface drawn by the real renderer: a panel, rich text in every tag, a half-filled bar
// and two buttons land where their rectangles say.
#include <stb_image_write.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/render/RenderWindow.h"

namespace engine {
namespace {

// Builds a small canvas by hand and reads pixels back from the finished frame, so layout, tint,
// fill and text are checked together.
class InterfaceShot : public testing::RenderWindowTest {
 protected:
  // `topLeft` counts from the parent's corner, so nested offsets add up: the bar at (20, 150) in
  // the panel at (40, 30) lands at (60, 180) on screen.
  SceneObject& Element(const char* name, Transform* parent, Vec2 topLeft, Vec2 size) {
    SceneObject& o = Make(name, parent);
    o.AddComponent<UiRect>().Place(topLeft, size);
    return o;
  }
  Image& Fill(SceneObject& o, Vec4 colour) {
    Image& i = o.AddComponent<Image>();
    i.picture = "White";
    i.colour = colour;
    return i;
  }
  // Share of pixels in a rectangle brighter than `level`.
  static float BrightShare(const Picture& p, Rect2D r, float level) {
    // `all` goes up in the inner loop's step, so dark pixels count too. The rectangle isn't
    // clipped to the picture, so pass one that lies within it; an empty one gives 0.
    int bright = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all)
        if (Luminance(ColourAt(p, {static_cast<float>(x), static_cast<float>(y)}, 0)) > level) ++bright;
    return all ? static_cast<float>(bright) / static_cast<float>(all) : 0.0f;
  }
};

TEST_F(InterfaceShot, APanelWithRichTextABarAndTwoButtonsIsDrawnWhereItsRectanglesSay) {
  Make("Eye").AddComponent<Camera>();
  SceneObject& root = Make("Canvas");
  // With the reference resolution equal to the window's size, one canvas unit is one pixel, which
  // lets the checks below use plain layout sums as pixel positions.
  root.AddComponent<Canvas>().referenceResolution = Vec2(kWidth, kHeight);
  SceneObject& panel = Element("Panel", &root.GetTransform(), {40, 30}, {560, 300});
  Fill(panel, Vec4(0.1f, 0.1f, 0.35f, 1));
  panel.AddComponent<PanelGroup>();
  Label& text = Element("Text", &panel.GetTransform(), {20, 15}, {520, 120}).AddComponent<Label>();
  text.text =
      "<b>Bold</b> <i>italic</i> <color=#FF4040>red</color> <color=#40FF40AA>green</color> <size=34>big</size><br>"
      "<i>Bazu Bazu Kelmo</i> is gone for <b>5 seconds</b>.";
  text.style.fontSize = 26;
  Image& bar = Fill(Element("Bar", &panel.GetTransform(), {20, 150}, {400, 30}), Vec4(0.2f, 0.9f, 0.3f, 1));
  bar.fillMethod = FillMethod::Horizontal;
  // Half of 400 is 200, so the fill should run from x = 60 to 260 on screen and leave the panel
  // showing from there to 460.
  bar.fillAmount = 0.5f;
  for (float x : {20.0f, 300.0f}) {
    SceneObject& b = Element("Button", &panel.GetTransform(), {x, 210}, {240, 70});
    Fill(b, Vec4(0.85f, 0.55f, 0.15f, 1));
    b.AddComponent<Button>();
    // The caption's box matches its button's, so centring the text in it centres it on the button.
    Label& caption = Element("Caption", &b.GetTransform(), {0, 0}, {240, 70}).AddComponent<Label>();
    caption.text = x < 100 ? "Replay" : "Menu";
    caption.style.alignment = TextAlign::Centre;
    caption.style.fontSize = 30;
    caption.style.colour = Vec4(0, 0, 0, 1);
  }
  const Picture p = Run(2);
  stbi_write_png((std::filesystem::temp_directory_path() / "bazu_interface_shot.png").c_str(), p.width, p.height, 4,
                 p.rgba.data(), p.width * 4);

  const Vec3 panelColour(0.1f, 0.1f, 0.35f), buttonColour(0.85f, 0.55f, 0.15f), barColour(0.2f, 0.9f, 0.3f);
  // This point is right of the bar's end at 460, below the text box and above the buttons, so only
  // bare panel is there.
  EXPECT_LT(glm::length(ColourAt(p, {560, 200}, 2) - panelColour), 0.05f) << "panel background";
  EXPECT_GT(glm::length(ColourAt(p, {20, 20}, 2) - panelColour), 0.1f) << "outside the panel";
  EXPECT_LT(glm::length(ColourAt(p, {60 + 100, 180 + 15}, 2) - barColour), 0.05f) << "the bar's filled half";
  EXPECT_LT(glm::length(ColourAt(p, {60 + 300, 180 + 15}, 2) - panelColour), 0.05f) << "the bar's empty half";
  // Both button samples sit 10 pixels in from a corner, away from the centred caption, whose black
  // letters would spoil the colour.
  EXPECT_LT(glm::length(ColourAt(p, {60 + 10, 240 + 10}, 2) - buttonColour), 0.05f) << "first button";
  EXPECT_LT(glm::length(ColourAt(p, {340 + 230, 240 + 60}, 2) - buttonColour), 0.05f) << "second button";
  // The text lights pixels inside its box and nowhere under it.
  EXPECT_GT(BrightShare(p, {60, 45, 520, 70}, 0.5f), 0.03f);
  // Rows 167 to 176 lie between the text box's end at 165 and the bar's start at 180, so a single
  // bright pixel means text has spilled out.
  EXPECT_EQ(BrightShare(p, {60, 167, 380, 10}, 0.5f), 0.0f);
  // The red run is red.
  bool sawRed = false;
  for (int x = 60; x < 580 && !sawRed; ++x)
    for (int y = 45; y < 80 && !sawRed; ++y) {
      const Vec3 c = ColourAt(p, {static_cast<float>(x), static_cast<float>(y)}, 0);
      // White letters fail on green and blue, while #FF4040 has about 0.25 of each; one matching
      // pixel is enough.
      sawRed = c.x > 0.8f && c.y < 0.4f && c.z < 0.4f;
    }
  EXPECT_TRUE(sawRed);
}

}  // namespace
}  // namespace engine
