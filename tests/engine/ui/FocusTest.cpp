/*
 * Walks the button focus with keys, pad buttons and stick, and checks which button holds it, which
 * were clicked and where the frame is drawn. Input is pushed as events and takes effect in the
 * next Step. With nothing focused, a press only picks the first reachable button; later presses
 * move from it or click it. The last fixture adds a movement stick, which keeps the keys for play
 * until a panel covers it.
 */
#include <set>

#include "UiFixture.h"

namespace engine::testing {
namespace {

// Three buttons a pointer could press, in drawing order First (top left), Right of it and Below
// it; and buttons no pointer could press now: one hidden, one switched off, one in a group
// that is not interactable, one under a panel and one off the screen.
class Focus : public UiFixture {
 protected:
  // Creation order matters: First is made first, so it is where the focus begins, and Cover is
  // made after Covered, so it lies on top. Cover spans 380 to 580 across and 30 to 150 down, which
  // hides all of Covered at 400 to 560 and 50 to 130.
  Focus() {
    first_ = &MakeButton("First", {100, 100});
    right_ = &MakeButton("Right", {700, 120});
    below_ = &MakeButton("Below", {120, 450});
    MakeButton("Hidden", {400, 300}).Object().SetActive(false);
    MakeButton("Off", {400, 500}).interactable = false;
    UiRect& group = Rect("Group", {900, 400}, {300, 300});
    group.Object().AddComponent<PanelGroup>().interactable = false;
    MakeButton("InGroup", {50, 50}, &group.GetTransform());
    MakeButton("Covered", {400, 50});
    Rect("Cover", {380, 30}, {200, 120}).Object().AddComponent<Image>();
    MakeButton("OffScreen", {1400, 300});
  }
  // Logs clicks and pointer presses separately, so a test can tell that a key's click also sent
  // the press a finger would. The handlers copy the name because they outlive this call.
  Button& MakeButton(const std::string& name, Vec2 topLeft, Transform* parent = nullptr) {
    UiRect& r = Rect(name, topLeft, {160, 80}, parent);
    Button& b = r.Object().AddComponent<Button>();
    b.onClick.Add([this, name] { clicks_.push_back(name); });
    r.onPointerDown.Add([this, name](const PointerEventData&) { downs_.push_back(name); });
    return b;
  }
  void Pad(const std::string& name, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::PadButtonDown : InputEventType::PadButtonUp;
    e.name = name;
    InputQueue::Push(e);
  }
  void Axis(const std::string& name, float value) {
    InputEvent e;
    e.type = InputEventType::PadAxis;
    e.name = name;
    e.value = value;
    InputQueue::Push(e);
  }
  // Press and release go into the same frame, so one Step must handle both in order. It hides the
  // base fixture's Tap, which takes a screen position.
  void Tap(const std::string& key) {
    Key(key, true);
    Key(key, false);
    Step();
  }
  // Gives an empty string when nothing is focused, so tests can compare names without a null
  // check.
  std::string Focused() {
    Button* b = Ui().Focus().Focused(Ui().Tree());
    return b ? b->Object().Name() : "";
  }
  Button* first_;
  Button* right_;
  Button* below_;
  std::vector<std::string> clicks_, downs_;
};

struct FirstCase {
  const char* what;
  InputEventType type;
  const char* name;
  float value = 0;
};

class FirstPress : public Focus, public ::testing::WithParamInterface<FirstCase> {};

// Press and release are in separate frames here, so neither holding the input nor letting it go
// may click. For a stick, letting go is an axis event with the value 0.
TEST_P(FirstPress, FocusesTheFirstButtonAndTheNextPressClicksIt) {
  EXPECT_EQ(Focused(), "");
  InputEvent e;
  e.type = GetParam().type;
  e.name = GetParam().name;
  e.value = GetParam().value;
  InputQueue::Push(e);
  Step();
  // And let go.
  if (e.type == InputEventType::KeyDown) e.type = InputEventType::KeyUp;
  if (e.type == InputEventType::PadButtonDown) e.type = InputEventType::PadButtonUp;
  e.value = 0;
  InputQueue::Push(e);
  Step();
  EXPECT_EQ(Focused(), "First");
  EXPECT_TRUE(clicks_.empty()) << "the first press only shows where the focus is";
  Tap("Return");
  EXPECT_EQ(clicks_, std::vector<std::string>{"First"});
  EXPECT_EQ(downs_, std::vector<std::string>{"First"}) << "the press goes the way a finger's does";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPress,
    ::testing::Values(FirstCase{"arrow", InputEventType::KeyDown, "Down"},
                      FirstCase{"wasd", InputEventType::KeyDown, "D"},
                      FirstCase{"enter", InputEventType::KeyDown, "Return"},
                      FirstCase{"space", InputEventType::KeyDown, "Space"},
                      FirstCase{"dpad", InputEventType::PadButtonDown, "dpright"},
                      FirstCase{"pad_a", InputEventType::PadButtonDown, "a"},
                      FirstCase{"left_stick", InputEventType::PadAxis, "lefty", 0.9f}),
    [](const auto& info) { return std::string(info.param.what); });

struct MoveCase {
  const char* from;
  const char* key;
  const char* to;
};

class FocusMove : public Focus, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FocusMove, GoesToTheNearestButtonThatWay) {
  const MoveCase c = GetParam();
  Tap("Return");
  // The Return above only puts the focus on First. Right is one step from there, and Below is
  // reached by Right and then Down; the walk ends as soon as the start is found.
  for (const char* step : {"Right", "Down", "Left"}) {  // walk the three to the start
    if (Focused() == c.from) break;
    Tap(step);
  }
  ASSERT_EQ(Focused(), c.from);
  Tap(c.key);
  EXPECT_EQ(Focused(), c.to);
  EXPECT_TRUE(clicks_.empty());
}

// The centres are First (180, 140), Right (780, 160) and Below (200, 490). Down from First must
// weigh the sideways distance too: Right is only 20 pixels lower but 600 aside, while Below is 350
// lower and 20 aside. Down from Right still finds Below, 580 pixels to the side, because nothing
// else lies that way.
INSTANTIATE_TEST_SUITE_P(Cases, FocusMove,
                         ::testing::Values(MoveCase{"First", "Right", "Right"}, MoveCase{"First", "Down", "Below"},
                                           MoveCase{"First", "Up", "First"},  // nothing that way: it stays
                                           MoveCase{"First", "Left", "First"}, MoveCase{"Right", "Left", "First"},
                                           MoveCase{"Right", "Down", "Below"}, MoveCase{"Below", "Up", "First"},
                                           MoveCase{"Below", "Right", "Right"}));

TEST_F(Focus, OnlyButtonsAPointerCouldPressAreReached) {
  std::set<std::string> reached;
  Pad("a", true);
  Pad("a", false);
  Step();
  // Three rounds in all four directions, noting the focus after each press, so a button that
  // should be out of reach would show up as an extra name in the set.
  for (int round = 0; round < 3; ++round)
    for (const char* pad : {"dpright", "dpdown", "dpleft", "dpup"}) {
      Pad(pad, true);
      Pad(pad, false);
      Step();
      reached.insert(Focused());
    }
  EXPECT_EQ(reached, (std::set<std::string>{"First", "Right", "Below"}));
}

TEST_F(Focus, TheStickStepsOncePerPush) {
  Tap("Return");
  Axis("leftx", 0.9f);
  Step();
  EXPECT_EQ(Focused(), "Right");
  Axis("leftx", 0.4f);  // still pushed: no second step
  Axis("leftx", 0.95f);
  // Swinging straight to the other side is a new push, even with no event at the centre between,
  // so the focus goes back to First.
  Axis("leftx", -0.9f);
  Step();
  EXPECT_EQ(Focused(), "First");
}

TEST_F(Focus, AButtonThatCanNoLongerBePressedLosesTheFocusAndItsFrame) {
  Tap("Return");
  ASSERT_EQ(Focused(), "First");
  first_->interactable = false;
  // No input is given: the frame itself must notice that the button can no longer be pressed and
  // let the focus go.
  Step();
  EXPECT_EQ(Focused(), "");
  Tap("Return");
  EXPECT_EQ(Focused(), "Right") << "the next press starts again from the first that can be pressed";
  EXPECT_TRUE(clicks_.empty());
}

// The frame: four bars round the focused button, in the frame's colour.
Rect2D FrameBounds(const DrawList2D& list, const Vec4& colour) {
  // The bounds start inside out, so the first matching vertex sets both corners. If none matches,
  // hi stays below lo and the result is an empty rectangle. Colours are compared exactly, so
  // anything else drawn in the frame's colour would widen the bounds.
  Vec2 lo{1e9f}, hi{-1e9f};
  for (const Vertex2D& v : list.vertices)
    if (v.colour == colour) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
  return hi.x < lo.x ? Rect2D{} : Rect2D::FromCorners(lo, hi);
}

TEST_F(Focus, AFrameIsDrawnRoundTheFocusedButton) {
  const Vec4 colour = Ui().Focus().frameColour;
  EXPECT_EQ(FrameBounds(Overlay(), colour).width, 0) << "no frame before anything is focused";
  // Return puts the focus on First and Right then moves it, so the second pass also shows that the
  // frame follows and leaves nothing round the old button.
  for (auto [key, name] : {std::pair{"Return", "First"}, std::pair{"Right", "Right"}}) {
    Tap(key);
    const Rect2D button = Ui().Focus().Focused(Ui().Tree())->Object().GetComponent<UiRect>()->ScreenRect();
    const Rect2D frame = FrameBounds(Overlay(), colour);
    EXPECT_TRUE(frame.Contains(button.Min()) && frame.Contains(button.Max())) << name;
    // Under 30 pixels over both sides together, so about 15 a side at most when the frame is
    // centred.
    EXPECT_LT(frame.width - button.width, 30) << name << ": close round it";
    EXPECT_LT(frame.height - button.height, 30) << name;
  }
}

// With a movement stick a finger could touch, the player is walking: the keys and the pad play.
class FocusBesideAStick : public Focus {
 protected:
  // The base constructor has already made the menu buttons, so they are there to be focused and
  // the stick alone must keep the keys away from them. The stick lies between First and Below and
  // covers neither.
  FocusBesideAStick() {
    stick_ = &Rect("Stick", {100, 300}, {100, 100});
    stick_->onDrag.Add([this](const PointerEventData&) { ++stickDrags_; });
    Ui().BindMoveStick({Ref<UiRect>(stick_)});
    UiRect& interact = Rect("InteractButton", {1000, 600}, {100, 100});
    interact.onPointerDown.Add([this](const PointerEventData&) { ++interacts_; });
    Ui().BindButton(InputAction::Interact, {Ref<UiRect>(&interact)});
  }
  UiRect* stick_;
  int stickDrags_ = 0, interacts_ = 0;
};

TEST_F(FocusBesideAStick, TheKeysStayWithPlayUntilAPanelCoversTheStick) {
  Key("W", true);
  Pad("a", true);
  // Return would focus First if there were no stick. Here W drags the stick and the pad's A
  // presses the interact button once.
  Key("Return", true);
  Step();
  EXPECT_GT(stickDrags_, 0);
  EXPECT_EQ(interacts_, 1);
  EXPECT_EQ(Focused(), "");
  // Everything is let go before the panel appears, so the presses that follow are new ones and not
  // held over from play.
  Key("W", false);
  Pad("a", false);
  Key("Return", false);
  Step();

  UiRect& panel = Rect("PausePanel", {0, 0}, {1280, 720});
  // The image is what makes the full-screen panel cover the stick and the buttons beneath it.
  // Resume is the panel's child, so it stays reachable.
  panel.Object().AddComponent<Image>();
  MakeButton("Resume", {560, 320}, &panel.GetTransform());
  Pad("a", true);
  Step();
  EXPECT_EQ(Focused(), "Resume") << "the covered buttons are out of reach";
  EXPECT_EQ(interacts_, 1) << "the pad's A is the panel's now";
  Pad("a", false);
  // The earlier press of A only focused Resume; this second one clicks it.
  Pad("a", true);
  Pad("a", false);
  Step();
  EXPECT_EQ(clicks_, std::vector<std::string>{"Resume"});
}

}  // namespace
}  // namespace engine::testing
