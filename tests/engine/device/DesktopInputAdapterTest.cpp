/*
 * Feeds keyboard, mouse and focus events to a DesktopInputAdapter and checks the touch events that
 * come out: movement keys drag a finger off the stick, action keys press on-screen buttons, and
 * mouse motion becomes a look finger once the mouse is captured. The fixture supplies the
 * positions of the controls through callbacks, where an empty optional means a hidden button. Keys
 * stay held from one Frame call to the next, so the order of calls within a test matters.
 */
#include "engine/device/DesktopInputAdapter.h"

#include <gtest/gtest.h>

#include "engine/device/InputCapture.h"
#include "engine/device/Screen.h"

namespace engine {
namespace {

class Adapter : public ::testing::Test {
 protected:
  Adapter() {
    Screen::Set(1280, 720);
    InputCapture::SetMouseCaptured(false);
    adapter_.SetMoveStick([] { return std::optional<Vec2>(Vec2{200, 500}); });
    adapter_.SetLookPad([] { return std::optional<Vec2>(Vec2{1000, 400}); });
    // Reads interactShown_ on every call, so a test can hide the button between two frames.
    adapter_.SetButton(InputAction::Interact, [this] { return interactShown_ ? std::optional<Vec2>(Vec2{1100, 600}) : std::nullopt; });
  }
  // The capture flag is global and would otherwise leak into the next test.
  ~Adapter() override { InputCapture::SetMouseCaptured(false); }
  std::vector<InputEvent> Frame(std::vector<InputEvent> in, float dt = 1.0f / 60) {
    std::vector<InputEvent> out;
    adapter_.Process(in, dt, out);
    return out;
  }
  static InputEvent Key(const char* name, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.name = name;
    return e;
  }
  DesktopInputAdapter adapter_;
  bool interactShown_ = true;
};

TEST_F(Adapter, HeldKeysPushTheMovementFingerPastTheStickRadius) {
  auto out = Frame({Key("W", true)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEventType::FingerDown);
  EXPECT_EQ(out[0].finger, DesktopInputAdapter::kMoveFinger);
  EXPECT_EQ(out[0].position, Vec2(200, 500));
  EXPECT_EQ(out[1].type, InputEventType::FingerMove);
  // Integer arithmetic: 2000 * 4 / 100 = 80 pixels.
  const float radius = (1280 + 720) * 4 / 100;  // the stick's own, in whole pixels
  EXPECT_FLOAT_EQ(out[1].position.x, 200);
  EXPECT_GT(500 - out[1].position.y, radius);  // up the screen, beyond the rim
  EXPECT_TRUE(Frame({}).empty());              // held still: no new events
  out = Frame({Key("D", true)});
  ASSERT_EQ(out.size(), 1u);
  // W and D together point diagonally, yet the finger stays at MoveReach from the centre, not 1.41
  // times as far.
  EXPECT_NEAR(glm::length(out[0].position - Vec2(200, 500)), adapter_.MoveReach(), 1e-3f);
  EXPECT_GT(out[0].position.x, 200);
  out = Frame({Key("W", false), Key("D", false)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::FingerUp);
}

TEST_F(Adapter, KeysPressTheirButtonsAndAHiddenButtonIsNotPressed) {
  auto out = Frame({Key("E", true), Key("E", false)});  // a tap inside one frame still clicks
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEventType::FingerDown);
  EXPECT_EQ(out[0].position, Vec2(1100, 600));
  EXPECT_EQ(out[1].type, InputEventType::FingerUp);
  interactShown_ = false;
  EXPECT_TRUE(Frame({Key("E", true)}).empty());
  interactShown_ = true;
  EXPECT_TRUE(Frame({}).empty());  // still held from before it showed: no press
}

TEST_F(Adapter, TheFreeMouseIsAPointerAndTheCapturedMouseUses) {
  InputEvent down;
  down.type = InputEventType::MouseButtonDown;
  down.position = {640, 360};
  auto out = Frame({down});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].finger, DesktopInputAdapter::kMousePointer);
  InputEvent up = down;
  up.type = InputEventType::MouseButtonUp;
  out = Frame({up});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::FingerUp);

  adapter_.SetButton(InputAction::Use, [] { return std::optional<Vec2>(Vec2{1200, 500}); });
  InputCapture::SetMouseCaptured(true);
  out = Frame({down});
  ASSERT_EQ(out.size(), 1u);
  // The same button event that moved the pointer finger above now lands on the Use button's
  // finger.
  EXPECT_EQ(out[0].finger, DesktopInputAdapter::ActionFinger(InputAction::Use));
}

TEST_F(Adapter, LosingFocusLiftsEveryFinger) {
  InputCapture::SetMouseCaptured(true);
  InputEvent move;
  move.type = InputEventType::MouseMove;
  move.delta = {10, 0};
  Frame({Key("W", true), Key("E", true), move});
  InputEvent lost;
  lost.type = InputEventType::FocusLost;
  auto out = Frame({lost});
  int ups = 0;
  for (auto& e : out) ups += e.type == InputEventType::FingerUp;
  // One each for the movement, Interact and look fingers.
  EXPECT_EQ(ups, 3);
  // W and E never got a key-up, so this shows that losing focus also forgets held keys; otherwise
  // they would press again here.
  EXPECT_TRUE(Frame({}).empty());
}

TEST_F(Adapter, TheLookFingerLiftsWhenTheMouseRests) {
  InputEvent move;
  move.type = InputEventType::MouseMove;
  move.delta = {30, -10};
  EXPECT_TRUE(Frame({move}).empty()) << "a free mouse does not look around";
  InputCapture::SetMouseCaptured(true);
  auto out = Frame({move});
  ASSERT_EQ(out.size(), 3u);  // down, its first hair's-breadth drag, then the motion
  EXPECT_EQ(out[2].delta, Vec2(30, -10));
  // Rest time adds up over frames: after 0.1 s the finger is still down, after 0.3 s in total it
  // has been lifted.
  EXPECT_TRUE(Frame({}, 0.1f).empty());
  out = Frame({}, 0.2f);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::FingerUp);
}

}  // namespace
}  // namespace engine
