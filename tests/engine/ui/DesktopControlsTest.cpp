#include "UiFixture.h"
#include "engine/device/InputCapture.h"

namespace engine::testing {
namespace {

// The movement stick's rule: the finger's offset from the base, shortened to the radius R,
// over R. The look pad's: the drag offset from the touch point turns the view by
// 10 × sensitivity / R degrees a pixel, counted from the second drag event of a touch.
class DesktopControls : public UiFixture {
 protected:
  DesktopControls() {
    InputCapture::SetMouseCaptured(true);  // playing: the mouse looks around
    stick_ = &Rect("StickBase", {100, 400}, {200, 200});
    pad_ = &Rect("LookPad", {700, 0}, {580, 720});
    radius_ = (Screen::Width() + Screen::Height()) * 4 / 100;
    stick_->onDrag.Add([this](const PointerEventData& d) {
      Vec2 offset = d.position - stick_->ScreenRect().Centre();
      if (glm::length(offset) > radius_) offset = glm::normalize(offset) * static_cast<float>(radius_);
      deflection_ = offset / static_cast<float>(radius_);
    });
    stick_->onPointerUp.Add([this](const PointerEventData&) { deflection_ = Vec2{0}; });
    pad_->onPointerDown.Add([this](const PointerEventData& d) {
      start_ = d.position;
      previous_ = 0;
    });
    pad_->onDrag.Add([this](const PointerEventData& d) {
      const float offset = (d.position.x - start_.x) / radius_;
      if (previous_ != 0 && offset != 0) yaw_ += (offset - previous_) * 10;
      previous_ = offset;
    });
    pad_->onPointerUp.Add([this](const PointerEventData&) { previous_ = 0; });
    Ui().BindMoveStick({Ref<UiRect>(stick_)});
    Ui().BindLookPad({Ref<UiRect>(pad_)});
  }
  ~DesktopControls() override { InputCapture::SetMouseCaptured(false); }
  void Motion(float dx) {
    InputEvent e;
    e.type = InputEventType::MouseMove;
    e.delta = {dx, 0};
    InputQueue::Push(e);
  }
  UiRect* stick_;
  UiRect* pad_;
  int radius_;
  Vec2 deflection_{0};
  Vec2 start_{0};
  float previous_ = 0, yaw_ = 0;
};

TEST_F(DesktopControls, HoldingWPushesTheMovementStickFullyForward) {
  Key("W", true);
  Step();
  EXPECT_NEAR(deflection_.x, 0, 1e-6f);
  EXPECT_NEAR(deflection_.y, -1, 1e-6f);  // up the screen
  EXPECT_NEAR(glm::length(deflection_), 1, 1e-6f);
  Key("A", true);
  Step();
  EXPECT_NEAR(glm::length(deflection_), 1, 1e-5f);
  EXPECT_NEAR(deflection_.x, deflection_.y, 1e-5f);
  Key("W", false);
  Key("A", false);
  Step();
  EXPECT_EQ(deflection_, Vec2(0));
  EXPECT_FALSE(Ui().Pointers().IsDown(DesktopInputAdapter::kMoveFinger));
}

TEST_F(DesktopControls, MovingTheMouseNPixelsTurnsAsAnNPixelDrag) {
  for (int i = 0; i < 10; ++i) {
    Motion(12);
    Step();
  }
  EXPECT_NEAR(yaw_, 120.0f * 10 / radius_, 1e-3f);
  // A finger's own drag of 120 pixels turns by the same, less the part its first drag sets.
  const float mouseYaw = yaw_;
  yaw_ = 0;
  StepSeconds(0.5f);  // the look finger lifts
  Down(3, {900, 300});
  Drag(3, {901, 300});
  Drag(3, {1021, 300});
  Up(3, {1021, 300});
  Step();
  EXPECT_NEAR(yaw_, mouseYaw, 1e-3f);
}

TEST_F(DesktopControls, InteractKeyClicksTheInteractButton) {
  UiRect& button = Rect("Interact", {1100, 500}, {120, 120});
  button.Object().AddComponent<Image>();
  int clicks = 0;
  button.Object().AddComponent<Button>().onClick.Add([&] { ++clicks; });
  Ui().BindButton(InputAction::Interact, {Ref<UiRect>(&button)});
  Key("E", true);
  Step();
  Key("E", false);
  Step();
  EXPECT_EQ(clicks, 1);
  button.Object().SetActive(false);  // not shown: the key does nothing
  Key("E", true);
  Key("E", false);
  Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
