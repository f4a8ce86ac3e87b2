#include "UiFixture.h"

namespace engine::testing {
namespace {

class PanelGroups : public UiFixture {
 protected:
  // A panel with a background and a button inside it.
  PanelGroups() {
    panel_ = &Rect("Panel", {100, 100}, {600, 400});
    group_ = &panel_->Object().AddComponent<PanelGroup>();
    panel_->Object().AddComponent<Image>().colour = {0, 0, 0, 0.5f};
    button_ = &Rect("Button", {50, 50}, {200, 80}, &panel_->GetTransform());
    image_ = &button_->Object().AddComponent<Image>();
    button_->Object().AddComponent<Button>().onClick.Add([this] { ++clicks_; });
  }
  const Vec2 kOnButton{250, 190};
  UiRect* panel_;
  PanelGroup* group_;
  UiRect* button_;
  Image* image_;
  int clicks_ = 0;
};

TEST_F(PanelGroups, OpacityMultipliesDownNestedGroups) {
  group_->alpha = 0.5f;
  button_->Object().AddComponent<PanelGroup>().alpha = 0.5f;
  image_->colour = {1, 1, 1, 0.8f};
  DrawList2D list = Overlay();
  ASSERT_EQ(list.vertices.size(), 8u);  // the panel's quad, then the button's
  EXPECT_FLOAT_EQ(list.vertices[0].colour.w, 0.25f);
  EXPECT_FLOAT_EQ(list.vertices[4].colour.w, 0.2f);
  EXPECT_EQ(PanelGroup::StateAt(button_->Object()).alpha, 0.25f);
}

TEST_F(PanelGroups, AHiddenGroupsButtonDoesNotReact) {
  group_->Hide();
  Tap(kOnButton);
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(Overlay().Empty());  // nothing of it is drawn either
  group_->Show();
  Tap(kOnButton);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PanelGroups, ANonInteractableGroupStillBlocksButItsButtonsDoNotClick) {
  group_->interactable = false;
  UiRect& under = Rect("Under", {0, 0}, {1280, 720});
  under.GetTransform().SetSiblingIndex(0);  // beneath the panel
  int underDowns = 0;
  under.onPointerDown.Add([&](const PointerEventData&) { ++underDowns; });
  Tap(kOnButton);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(underDowns, 0);
  // And its picture shows the disabled tint.
  DrawList2D list = Overlay();
  EXPECT_FLOAT_EQ(list.vertices.back().colour.w, 0.5f);
}

TEST_F(PanelGroups, BlocksInputDecidesWhetherAClickReachesWhatLiesUnder) {
  // A second panel over the button, with a background of its own.
  UiRect& cover = Rect("Cover", {0, 0}, {1280, 720});
  cover.Object().AddComponent<Image>().colour = {0, 0, 0, 0.3f};
  PanelGroup& coverGroup = cover.Object().AddComponent<PanelGroup>();
  Tap(kOnButton);
  EXPECT_EQ(clicks_, 0);
  coverGroup.blocksInput = false;
  Tap(kOnButton);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PanelGroups, PressedButtonIsTinted) {
  Down(1, kOnButton);
  Step();
  EXPECT_EQ(Overlay().vertices.back().colour, Vec4(0.78f, 0.78f, 0.78f, 1));
  Drag(1, {900, 650});  // slid off: no longer pressed looking
  Step();
  EXPECT_EQ(Overlay().vertices.back().colour, Vec4(1));
}

}  // namespace
}  // namespace engine::testing
