/*
 * Checks how the movement stick turns touches and keys into a deflection, and where its knob and
 * base are drawn. Fingers press, drag and lift through the fixture's helpers, and a separate Drag
 * is followed by a Step before the result is read. Deflection is the finger's offset from the
 * base's centre divided by the radius, held to length 1, with y flipped so that up the screen is
 * positive. The finger recorded in `ped` owns the stick until it lifts or the mode changes, and a
 * stick at zero deflection is free to be taken. Parameterised suites cover the geometry and the
 * input modes, while the plain tests cover ownership, mode switches, missing parts and screen
 * sizes.
 */
#include <vector>

#include "tests/game/player/StickFixture.h"

namespace game::testing {
namespace {

using engine::PointerEventData;

// Adds nothing to the fixture; it gives the tests without parameters a suite name of their own.
class MovementStick : public StickFixture {};

TEST_F(MovementStick, StartsAtRestWithTheRadiusFromTheScreen) {
  // 80 pixels is what a 1280 × 720 screen gives: (1280 + 720) × 4 / 100.
  EXPECT_EQ(left_->stickMovement, 80);
  EXPECT_EQ(Deflection(), Vec2(0));
  EXPECT_TRUE(base_->Object().ActiveInHierarchy());
  EXPECT_FALSE(stickyArea_->Object().ActiveSelf()) << "the sticky area is off while the stick is fixed";
  EXPECT_EQ(left_->stick, engine::Ref<engine::UiRect>(knob_)) << "the knob is the base's first child";
}

struct DeflectionCase {
  const char* what;
  Vec2 finger;      // from the base's centre, screen pixels (y down)
  Vec2 deflection;  // x right, y up the screen
  Vec2 knob;        // knob centre from the base's centre
};

class StickDeflection : public StickFixture, public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(StickDeflection, FollowsTheFingerUpToTheRim) {
  const DeflectionCase c = GetParam();
  // The finger lands 5 pixels off centre on both axes to show that the drag is measured from the
  // base's centre and not from the landing point. Measured from the landing point, "half right"
  // would read 35 / 80 = 0.4375 instead of 0.5.
  Touch(1, kBaseCentre + Vec2{5, 5}, {kBaseCentre + c.finger});
  EXPECT_NEAR(left_->positionX, c.deflection.x, 1e-5f);
  EXPECT_NEAR(left_->positionY, c.deflection.y, 1e-5f);
  EXPECT_LE(glm::length(Deflection()), 1.0f + 1e-6f);
  const Vec2 knob = CentreOf(*knob_) - CentreOf(*base_);
  EXPECT_NEAR(knob.x, c.knob.x, 1e-3f);
  EXPECT_NEAR(knob.y, c.knob.y, 1e-3f);
  EXPECT_EQ(CentreOf(*base_), kBaseCentre) << "the base stays without moveJoystickBaseOnDrag";
}

// Beyond the rim the offset is shortened but keeps its direction. "Far up and left" is 200 pixels
// long, so it scales by 80 / 200 = 0.4 to a knob offset of (-48, -64). Dividing by 80 and flipping
// y gives (-0.6, 0.8).
INSTANTIATE_TEST_SUITE_P(
    Cases, StickDeflection,
    ::testing::Values(DeflectionCase{"half right", {40, 0}, {0.5f, 0}, {40, 0}},
                      DeflectionCase{"half up walks forward", {0, -40}, {0, 0.5f}, {0, -40}},
                      DeflectionCase{"on the rim down", {0, 80}, {0, -1}, {0, 80}},
                      DeflectionCase{"twice the radius right", {160, 0}, {1, 0}, {80, 0}},
                      DeflectionCase{"far up and left", {-120, -160}, {-0.6f, 0.8f}, {-48, -64}},
                      DeflectionCase{"on the centre", {0, 0}, {0, 0}, {0, 0}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names may not contain spaces, so "half right" becomes "half_right". The cast matters
      // because isalnum is undefined for negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(MovementStick, ReleaseReturnsTheKnobAndZeroesTheDeflection) {
  Touch(1, kBaseCentre, {kBaseCentre + Vec2{30, -60}});
  // Without a deflection to begin with, the zero after the release would prove nothing.
  ASSERT_NE(Deflection(), Vec2(0));
  Lift(1, kBaseCentre + Vec2{30, -60});
  EXPECT_EQ(Deflection(), Vec2(0));
  EXPECT_EQ(CentreOf(*knob_), kBaseCentre);
}

struct BaseDragCase {
  Vec2 finger;     // from the base's centre
  Vec2 baseMoved;  // how far the base follows
};

class BaseDrag : public StickFixture, public ::testing::WithParamInterface<BaseDragCase> {};

TEST_P(BaseDrag, TheBaseFollowsAFingerBeyondTheRim) {
  const BaseDragCase c = GetParam();
  left_->moveJoystickBaseOnDrag = true;
  Touch(1, kBaseCentre, {kBaseCentre + c.finger});
  // The base moves by just the part of the drag that exceeds the radius, along the same direction,
  // which leaves the knob on the rim and under the finger.
  const Vec2 moved = CentreOf(*base_) - kBaseCentre;
  EXPECT_NEAR(moved.x, c.baseMoved.x, 1e-3f);
  EXPECT_NEAR(moved.y, c.baseMoved.y, 1e-3f);
  const Vec2 knob = CentreOf(*knob_);
  EXPECT_NEAR(knob.x, kBaseCentre.x + c.finger.x, 1e-3f) << "the finger stays over the knob";
  EXPECT_NEAR(knob.y, kBaseCentre.y + c.finger.y, 1e-3f);
}

// For the third case the finger is 180 pixels up, 100 more than the radius of 80, so the base
// rises by 100. The last offset has length sqrt(48² + 64²) = 80, and a drag that only reaches the
// rim must not move the base.
INSTANTIATE_TEST_SUITE_P(Cases, BaseDrag,
                         ::testing::Values(BaseDragCase{{40, 0}, {0, 0}},     // within the radius nothing moves
                                           BaseDragCase{{130, 0}, {50, 0}},   // 50 px beyond the rim
                                           BaseDragCase{{0, -180}, {0, -100}},
                                           BaseDragCase{{48, -64}, {0, 0}}));  // exactly on the rim

TEST_F(MovementStick, ADraggedBaseStaysWhereItWasLeft) {
  left_->moveJoystickBaseOnDrag = true;
  // The first drag pulls the base 130 - 80 = 50 pixels. The second ends 90 pixels from the moved
  // base and pulls it 10 more, 60 in total.
  Touch(1, kBaseCentre, {kBaseCentre + Vec2{130, 0}, kBaseCentre + Vec2{140, 0}});
  EXPECT_NEAR(left_->positionX, 1, 1e-5f);
  Lift(1, kBaseCentre + Vec2{140, 0});
  EXPECT_EQ(Deflection(), Vec2(0));
  EXPECT_NEAR(CentreOf(*base_).x, kBaseCentre.x + 60, 1e-3f);
  EXPECT_NEAR(CentreOf(*knob_).x, kBaseCentre.x + 60, 1e-3f) << "the knob rests on the moved base";
}

TEST_F(MovementStick, TheFingerThatFirstDragsOwnsTheStick) {
  Touch(1, kBaseCentre, {kBaseCentre + Vec2{40, 0}});
  // Were the second finger's own position used, the deflection would be -0.5; it has to stay at
  // the first finger's 0.5.
  Touch(2, kBaseCentre + Vec2{-10, 0}, {kBaseCentre + Vec2{-40, 0}});
  EXPECT_NEAR(left_->positionX, 0.5f, 1e-5f) << "a second finger's drag measures the owner";
  Drag(1, kBaseCentre + Vec2{0, -60});
  Step();
  EXPECT_NEAR(left_->positionX, 0, 1e-5f);
  // 60 pixels up over a radius of 80 is 0.75.
  EXPECT_NEAR(left_->positionY, 0.75f, 1e-5f);

  Lift(2, kBaseCentre + Vec2{-40, 0});
  EXPECT_NEAR(left_->positionY, 0.75f, 1e-5f) << "a release by another finger is ignored";
  Lift(1, kBaseCentre + Vec2{0, -60});
  EXPECT_EQ(Deflection(), Vec2(0));

  Touch(3, kBaseCentre, {kBaseCentre + Vec2{-40, 0}});
  // The release brought the deflection back to zero, and that is what lets a new finger replace
  // the recorded one.
  EXPECT_EQ(left_->ped->pointerId, 3) << "at rest the next finger to drag takes it";
  EXPECT_NEAR(left_->positionX, -0.5f, 1e-5f);
}

TEST_F(MovementStick, AFingerOnTheCentreLeavesTheStickFreeForTheNextDrag) {
  Touch(1, kBaseCentre + Vec2{5, 0}, {kBaseCentre});
  EXPECT_EQ(Deflection(), Vec2(0));
  // Finger 1 is still down, but its drag ended on the centre and left zero deflection, so finger 2
  // can take over. Its drag goes down the screen, hence the negative y.
  Touch(2, kBaseCentre + Vec2{-5, 0}, {kBaseCentre + Vec2{0, 40}});
  EXPECT_EQ(left_->ped->pointerId, 2);
  EXPECT_NEAR(left_->positionY, -0.5f, 1e-5f);
}

TEST_F(MovementStick, StickyModeShowsTheStickUnderTheFingerOnlyWhileTouched) {
  left_->SetSticky(true);
  // With base and knob hidden, the sticky area is what remains to receive the press.
  EXPECT_FALSE(base_->Object().ActiveInHierarchy());
  EXPECT_FALSE(knob_->Object().ActiveInHierarchy());
  EXPECT_TRUE(stickyArea_->Object().ActiveInHierarchy());

  const Vec2 touch{400, 300};
  // The empty list means a press without a drag: the press alone has to show the stick and place
  // it.
  Touch(4, touch, {});
  EXPECT_TRUE(base_->Object().ActiveInHierarchy());
  EXPECT_TRUE(knob_->Object().ActiveInHierarchy());
  EXPECT_EQ(CentreOf(*base_), touch) << "the base is centred under the finger";
  EXPECT_EQ(CentreOf(*knob_), touch);

  Drag(4, touch + Vec2{-80, 0});
  Step();
  // The drag covers exactly one radius from the new centre, so the base's moved position is the
  // one being measured from.
  EXPECT_NEAR(left_->positionX, -1, 1e-5f);
  Lift(4, touch + Vec2{-80, 0});
  EXPECT_EQ(Deflection(), Vec2(0));
  EXPECT_FALSE(base_->Object().ActiveInHierarchy()) << "it vanishes on release";
  EXPECT_FALSE(knob_->Object().ActiveInHierarchy());

  left_->ToggleSticky();
  EXPECT_TRUE(base_->Object().ActiveInHierarchy());
  EXPECT_EQ(CentreOf(*base_), kBaseCentre) << "back to fixed: the base returns to its place";
  EXPECT_FALSE(stickyArea_->Object().ActiveInHierarchy());
}

TEST_F(MovementStick, SwitchingModesMidTouchLetsGo) {
  Touch(1, kBaseCentre, {kBaseCentre + Vec2{40, 0}});
  // The finger is still down here. Changing mode must clear its ownership as well as the
  // deflection, or its next drag would go on steering the hidden stick.
  left_->SetSticky(true);
  EXPECT_EQ(Deflection(), Vec2(0));
  EXPECT_FALSE(left_->ped.has_value());
  Drag(1, kBaseCentre + Vec2{60, 0});
  Step();
  EXPECT_EQ(Deflection(), Vec2(0)) << "a hidden stick does not move";
}

TEST_F(MovementStick, MissingPartsAreWarnedAboutAndTouchesIgnored) {
  // The stick sits on a bare object, so Step starts it with nothing to draw or measure against.
  auto& lone = Make("LoneStick").AddComponent<JoystickLeft>();  // no rectangle, no knob
  Step();
  EXPECT_TRUE(log_.Contains(JoystickLeft::kMissingPartsWarning, engine::LogLevel::Warning));
  EXPECT_TRUE(log_.Contains("JoystickLeft: 'backgroundImage' veya 'stick' atanmamış veya bozulmuş. Lütfen "
                            "Inspector'da yeniden sürükleyin."));
  // The handlers are called directly to reach each one while the parts are missing; they must
  // return without touching the deflection.
  PointerEventData e;
  e.position = {10, 10};
  lone.Move(e);
  lone.OnStickyPointerDown(e);
  lone.OnStickyPointerUp(e);
  lone.ReturnToNormalPosition(e);
  EXPECT_EQ(lone.positionX, 0);
  EXPECT_EQ(lone.positionY, 0);

  W().Destroy(knob_->Object());  // a knob destroyed by the scene reads as missing
  Step();
  // The lone stick has already logged the same warning, so the log is emptied to make sure the
  // next match comes from this Init.
  log_.Clear();
  left_->Init();
  EXPECT_TRUE(log_.Contains(JoystickLeft::kMissingPartsWarning, engine::LogLevel::Warning));
  Touch(1, kBaseCentre, {kBaseCentre + Vec2{40, 0}});
  EXPECT_EQ(Deflection(), Vec2(0));
}

TEST_F(MovementStick, TheRadiusFollowsTheScreenSize) {
  const struct {
    int width, height, radius;  // (width + height) × 4 / 100
  } cases[] = {{1920, 1080, 120}, {1000, 500, 60}, {1280, 720, 80}};
  for (const auto& c : cases) {
    // The step after the resize lets the stick pick up the new size before the touch.
    engine::Screen::Set(c.width, c.height);
    Step();
    // The centre is read again for each size, because the base need not lie at the same pixels on
    // another screen.
    const Vec2 centre = CentreOf(*base_);
    // Half of the expected radius has to read as 0.5. On the 1920 × 1080 screen that is 60 pixels,
    // which a stale radius of 80 would turn into 0.75.
    const Vec2 half{static_cast<float>(c.radius) / 2, 0};
    Touch(1, centre, {centre + half});
    EXPECT_EQ(left_->stickMovement, c.radius) << c.width;
    EXPECT_NEAR(left_->positionX, 0.5f, 1e-4f) << c.width;
    // Lifting frees the stick, so the next size starts from rest with the same finger number.
    Lift(1, centre + half);
  }
}

// The level's stick: a touch area holding the base, lying over the sticky area's corner.
struct ModeCase {
  const char* what;
  std::vector<bool> modes;  // the sticky settings applied in turn
  bool byKey;               // W held, else a finger pushing up from the stick's corner
};

class StickInItsArea : public StickFixture, public ::testing::WithParamInterface<ModeCase> {
 protected:
  // This layout puts the base inside the touch area, so the corner is tested with the two areas
  // overlapping.
  StickInItsArea() : StickFixture(Layout::AreaHoldsBase) {}
};

TEST_P(StickInItsArea, TheCornerAndTheKeysDriveItInEitherMode) {
  const ModeCase c = GetParam();
  // The settings are applied one after another before any input, so {true, false} tests a stick
  // that has returned from sticky to fixed.
  for (bool sticky : c.modes) left_->SetSticky(sticky);
  if (c.byKey) {
    Key("W", true);
    Step();
  } else {
    // In sticky mode the press centres the base under the finger. Pressing at the base's usual
    // centre therefore makes the same 40-pixel drag read 0.5 in both modes.
    Touch(1, kBaseCentre, {kBaseCentre + Vec2{0, -40}});
  }
  // In sticky mode this also holds for a key: the base must show while W is held, even though no
  // finger has touched the area.
  EXPECT_TRUE(base_->Object().ActiveInHierarchy());
  EXPECT_NEAR(left_->positionX, 0, 1e-5f);
  // A key has no partial travel and gives the full 1, while the finger gives 40 / 80 = 0.5.
  EXPECT_NEAR(left_->positionY, c.byKey ? 1.0f : 0.5f, 1e-5f);
}

// These names are already valid in test names, so they are passed on without replacing characters.
INSTANTIATE_TEST_SUITE_P(Cases, StickInItsArea,
                         ::testing::Values(ModeCase{"fixed_finger", {false}, false},
                                           ModeCase{"sticky_finger", {true}, false},
                                           ModeCase{"sticky_then_fixed_finger", {true, false}, false},
                                           ModeCase{"fixed_key", {false}, true},
                                           ModeCase{"sticky_key", {true}, true},
                                           ModeCase{"sticky_then_fixed_key", {true, false}, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game::testing
