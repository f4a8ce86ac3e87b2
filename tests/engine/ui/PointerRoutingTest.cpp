/*
 * Checks which element receives the events of each finger. Tests queue downs, moves and ups, and
 * nothing is delivered until Step runs, so several events queued before one Step are handled in
 * order within that frame. The log then holds what reached the elements, as "name event #finger",
 * and the tests compare it with the expected sequence. Enter events are not recorded, only down,
 * drag, up and exit.
 */
#include "UiFixture.h"

namespace engine::testing {
namespace {

class PointerRouting : public UiFixture {
 protected:
  // Left covers x 0 to 400 and right x 880 to 1280, both y 300 to 700, with a gap between them
  // that belongs to neither. The handlers keep the address of log_, so it has to stay a member and
  // not be moved.
  PointerRouting() {
    left_ = &Rect("Left", {0, 300}, {400, 400});
    right_ = &Rect("Right", {880, 300}, {400, 400});
    log_.Attach(*left_, "left");
    log_.Attach(*right_, "right");
  }
  UiRect* left_;
  UiRect* right_;
  PointerLog log_;
};

TEST_F(PointerRouting, TwoFingersOnTwoElementsAtOnce) {
  Down(1, {100, 500});
  Down(2, {1000, 500});
  Step();
  Drag(1, {120, 480});
  Drag(2, {1050, 520});
  Step();
  EXPECT_EQ(log_.events, (std::vector<std::string>{"left down #1", "right down #2", "left drag #1", "right drag #2"}));
  // Events and data grow together, so index 2 is "left drag #1". Its delta is measured from the
  // down: 120 - 100 = 20 and 480 - 500 = -20.
  EXPECT_EQ(log_.data[2].position, Vec2(120, 480));
  EXPECT_EQ(log_.data[2].delta, Vec2(20, -20));
  EXPECT_EQ(log_.data[3].pressPosition, Vec2(1000, 500));
  EXPECT_EQ(Ui().Pointers().Position(2), Vec2(1050, 520));
}

TEST_F(PointerRouting, AFingerKeepsItsElementWhenItLeavesIt) {
  Down(1, {100, 500});
  Drag(1, {700, 100});   // off the left element, over nothing
  Drag(1, {1000, 500});  // over the right element
  Up(1, {1000, 500});
  Step();
  // Both moves and the up go to the left element although the finger is elsewhere. The right one,
  // under the finger at the end, hears no drag or up, only an exit once the finger lifts.
  EXPECT_EQ(log_.events, (std::vector<std::string>{"left down #1", "left exit #1", "left drag #1", "left drag #1",
                                                   "left up #1", "right exit #1"}));
  EXPECT_FALSE(Ui().Pointers().IsDown(1));
}

TEST_F(PointerRouting, AFingerKeepsAnElementThatMovesAway) {
  Down(1, {100, 500});
  // Delivers the down while the element is still under the finger. Without this step the down
  // would be handled only after the element had moved.
  Step();
  left_->SetScreenPosition({1000, 100});
  Drag(1, {110, 500});
  Step();
  // No longer under the finger (an exit), yet still its element.
  EXPECT_EQ(log_.events, (std::vector<std::string>{"left down #1", "left exit #1", "left drag #1"}));
}

TEST_F(PointerRouting, ReleaseByAnotherFingerDoesNotReleaseTheOwner) {
  Down(1, {100, 500});
  Down(2, {150, 550});
  Up(2, {150, 550});
  Step();
  EXPECT_TRUE(Ui().Pointers().IsDown(1));
  // Finger 1 still owns its press even though the same element has just seen another finger go up.
  EXPECT_EQ(Ui().Pointers().PressTarget(1), Ref<UiRect>(left_));
  // Each up goes with its own finger: finger 2's release says #2, and finger 1 still drags.
  Drag(1, {160, 500});
  Step();
  EXPECT_EQ(log_.events, (std::vector<std::string>{"left down #1", "left down #2", "left up #2", "left exit #2",
                                                   "left drag #1"}));
}

TEST_F(PointerRouting, EventsOfFingersThatAreNotDownAreIgnored) {
  Up(7, {100, 500});
  Drag(8, {100, 500});
  Step();
  EXPECT_TRUE(log_.events.empty());
  EXPECT_EQ(Ui().Pointers().DownCount(), 0);
}

TEST_F(PointerRouting, TheTopmostElementTakesTheTouch) {
  UiRect& over = Rect("Over", {50, 450}, {100, 100});  // later sibling: drawn on top
  log_.Attach(over, "over");
  Tap({100, 500});
  // Only the first entry is compared, since the tap's release is logged after it.
  EXPECT_EQ(log_.events.front(), "over down #0");
  // A child picture without handlers sends the touch to its parent's handlers.
  SceneObject& icon = Make("Icon", &right_->GetTransform());
  icon.AddComponent<UiRect>().Stretch();
  icon.AddComponent<Image>();
  // Without clearing, front() would still be the "over down" of the first tap.
  log_.events.clear();
  Tap({1000, 500});
  EXPECT_EQ(log_.events.front(), "right down #0");
}

TEST_F(PointerRouting, AnElementShownUnderAHeldFingerDoesNotStealIt) {
  // The sticky stick: the touch area shows the stick under the finger as it goes down.
  UiRect& stick = Rect("Stick", {0, 0}, {100, 100});
  log_.Attach(stick, "stick");
  stick.Object().SetActive(false);
  // Runs while the down is being delivered, so the stick appears on top of the left element in the
  // middle of the press.
  left_->onPointerDown.Add([&](const PointerEventData& d) {
    stick.Object().SetActive(true);
    stick.SetScreenPosition(d.position);
  });
  Down(1, {100, 500});
  Step();
  Drag(1, {130, 480});
  Up(1, {130, 480});
  Step();
  // Counts are used instead of the whole sequence, so enters and exits caused by the stick
  // appearing do not matter here.
  EXPECT_EQ(std::count(log_.events.begin(), log_.events.end(), "left drag #1"), 1);
  EXPECT_EQ(std::count(log_.events.begin(), log_.events.end(), "left up #1"), 1);
  EXPECT_EQ(std::count(log_.events.begin(), log_.events.end(), "stick down #1"), 0);
}

TEST_F(PointerRouting, ButtonsClickOnlyWhenReleasedOnThem) {
  UiRect& r = Rect("Button", {500, 100}, {200, 80});
  r.Object().AddComponent<Image>();
  int clicks = 0;
  r.Object().AddComponent<Button>().onClick.Add([&] { ++clicks; });
  Tap({600, 140});
  EXPECT_EQ(clicks, 1);
  Down(3, {600, 140});
  // Slides from the button, which spans x 500 to 700 and y 100 to 180, onto the right element. The
  // release there must not click, so the count stays at the 1 from the tap.
  Drag(3, {900, 600});
  Up(3, {900, 600});
  Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
