/*
 * Presses, drags and lifts fingers on the look half of the screen and checks the yaw and pitch
 * that build up in the pad. A drag event turns the view by the pixels moved since the same touch's
 * previous drag event, so most paths open with a small event that only sets the reference.
 * positionX is static and holds the owning finger's offset from its press point in radii, while
 * rotX and rotY belong to the pad and carry over from one touch to the next. The last two suites
 * turn to the stored sensitivity: what a pad makes of it at its start, and what the static lookup
 * returns.
 */
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "tests/game/player/StickFixture.h"

namespace game::testing {
namespace {

class LookPad : public StickFixture {
 protected:
  // With the fixture's radius of 80 this is 0.125° per pixel. The expectations below depend on the
  // fixture storing a sensitivity of 1 before the pad starts.
  static constexpr float kDegreesPerPixel = 10.0f / kRadius;  // at sensitivity 1
};

TEST_F(LookPad, ADragOfOneRadiusTurnsTenDegreesLessTheFirstEvent) {
  EXPECT_EQ(right_->stickMovement, 80);
  EXPECT_EQ(right_->sensitivity, 1.0f);
  const Vec2 at{900, 300};
  Touch(1, at, {at + Vec2{2, 0}, at + Vec2{80, 0}});
  // The event at 2 pixels is the reference, so 78 of the 80 pixels count: 78 × 0.125 = 9.75°.
  EXPECT_NEAR(right_->rotX, (80 - 2) * kDegreesPerPixel, 1e-4f);
  EXPECT_EQ(right_->rotY, 0);
}

TEST_F(LookPad, TheFirstDragEventOfATouchTurnsNothing) {
  const Vec2 at{900, 300};
  Touch(1, at, {at + Vec2{60, 40}});
  EXPECT_EQ(right_->rotX, 0);
  EXPECT_EQ(right_->rotY, 0);
  EXPECT_NE(JoystickRight::positionX, 0) << "the offset is there, it just turns nothing yet";
}

TEST_F(LookPad, TheNextTouchDoesNotJumpByTheOldOffset) {
  const Vec2 first{900, 300};
  Touch(1, first, {first + Vec2{1, 0}, first + Vec2{41, 0}});
  Lift(1, first + Vec2{41, 0});
  const float afterFirst = right_->rotX;
  EXPECT_NEAR(afterFirst, 40 * kDegreesPerPixel, 1e-4f);
  // Being static, the offset would outlive the touch, and the pad itself, if the release did not
  // clear it.
  EXPECT_EQ(JoystickRight::positionX, 0);
  EXPECT_EQ(right_->tempPositionX, 0) << "the release forgets the remembered offset";

  const Vec2 second{1100, 500};
  Touch(2, second, {second + Vec2{1, 0}});
  // The new touch starts 200 pixels from the old one in both axes. Its first event must leave the
  // yaw at 5°, and the 20 pixels after it bring 2.5° more.
  EXPECT_NEAR(right_->rotX, afterFirst, 1e-5f);
  Drag(2, second + Vec2{21, 0});
  Step();
  EXPECT_NEAR(right_->rotX, afterFirst + 20 * kDegreesPerPixel, 1e-4f);
}

TEST_F(LookPad, ThePadFollowsTheFingerWithTheKnobUnderIt) {
  const Vec2 at{900, 300};
  Touch(1, at, {});
  EXPECT_EQ(CentreOf(*padBase_), at) << "the pad floats to the touch";
  Touch(1, at, {at + Vec2{30, -20}, at + Vec2{50, 10}});
  EXPECT_NEAR(CentreOf(*padKnob_).x, at.x + 50, 1e-3f);
  EXPECT_NEAR(CentreOf(*padKnob_).y, at.y + 10, 1e-3f);
  Lift(1, at + Vec2{50, 10});
  // The knob is a child of the ring, so a zero anchored position puts it back in the ring's
  // middle, wherever the ring was left.
  EXPECT_EQ(padKnob_->anchoredPosition, Vec2(0));
}

struct PitchCase {
  const char* what;
  float dragY;     // screen pixels per event, y down
  int events;
  float expected;  // rotY after the drag
};

class Pitch : public LookPad, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(Pitch, StaysWithinTheLimit) {
  const PitchCase c = GetParam();
  const Vec2 at{1000, 360};
  Touch(1, at, {at + Vec2{0, c.dragY}});
  // Touch has already sent event 1, which turns nothing, so n events turn by n - 1 steps. Three
  // events of 8 pixels give 16 × 0.125 = 2°.
  for (int i = 2; i <= c.events; ++i) {
    Drag(1, at + Vec2{0, c.dragY * static_cast<float>(i)});
    Step();
    // Checked after each event, so that an overshoot corrected a frame later would still fail.
    EXPECT_LE(std::abs(right_->rotY), right_->rotationYMaxAngle);
  }
  EXPECT_NEAR(right_->rotY, c.expected, 1e-3f);
}

// The two far cases move 29 × 40 = 1160 pixels, worth 145°, well past the limit of 80. Positive
// rotY looks down, as screen y grows downwards.
INSTANTIATE_TEST_SUITE_P(Cases, Pitch,
                         ::testing::Values(PitchCase{"up_looks_up", -8, 3, -2 * 8 * 10.0f / 80},
                                           PitchCase{"down_looks_down", 8, 3, 2 * 8 * 10.0f / 80},
                                           // Far enough down to see the ground at the player's feet.
                                           PitchCase{"far_down_stops_at_80", 40, 30, 80},
                                           PitchCase{"far_up_stops_at_minus_80", -40, 30, -80}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LookPad, PitchLimitHoldsAcrossTouches) {
  right_->rotationYMaxAngle = 20;
  const Vec2 at{1000, 360};
  Touch(1, at, {at + Vec2{0, 1}, at + Vec2{0, 300}});
  EXPECT_EQ(right_->rotY, 20);
  Lift(1, at + Vec2{0, 300});
  Touch(1, at, {at + Vec2{0, -1}, at + Vec2{0, -30}});
  // The first touch asks for 299 × 0.125 = 37.4° and is held at 20. The 29 pixels back give 20 -
  // 3.625 = 16.375°; had the excess been kept, the pitch would still sit at the limit.
  EXPECT_NEAR(right_->rotY, 20 - 29 * kDegreesPerPixel, 1e-3f) << "turning back starts at the limit";
}

struct YawWrapCase {
  float startYaw;
  float dragX;  // pixels after the first drag event
  float expected;
};

class YawWrap : public LookPad, public ::testing::WithParamInterface<YawWrapCase> {};

TEST_P(YawWrap, KeepsTheYawWithin360) {
  const YawWrapCase c = GetParam();
  right_->rotX = c.startYaw;
  const Vec2 at{1000, 360};
  // The opening event lies at 1 pixel and dragX is added to it, so exactly dragX pixels turn the
  // view.
  Touch(1, at, {at + Vec2{1, 0}, at + Vec2{1 + c.dragX, 0}});
  EXPECT_NEAR(right_->rotX, c.expected, 1e-3f);
}

// At 0.125° per pixel, 80 pixels are 10°. The wrap keeps the sign and lets ±360 bound the range.
// The last case has to lose two whole turns in one event, 1000 - 720 = 280, which a single
// subtraction of 360 would miss.
INSTANTIATE_TEST_SUITE_P(Cases, YawWrap,
                         ::testing::Values(YawWrapCase{355, 80, 5},      // 365 becomes 5
                                           YawWrapCase{-355, -80, -5},   // -365 becomes -5
                                           YawWrapCase{350, 80, 360},    // 360 itself stays
                                           YawWrapCase{0, 8000, 280}));  // one wild jump of 1000°

TEST_F(LookPad, SensitivityScalesTheTurn) {
  engine::Prefs::SetFloat(PrefKeys::kLookSens, 2.0f);
  // The pad took its sensitivity at its start, during the fixture's first step, so the newly
  // stored value has to be read again.
  right_->ReloadSens();
  const Vec2 at{900, 300};
  Touch(1, at, {at + Vec2{1, 0}, at + Vec2{41, 0}});
  EXPECT_NEAR(right_->rotX, 40 * 2 * kDegreesPerPixel, 1e-4f);
}

TEST_F(LookPad, ReturnsAreIgnoredFromFingersThatDoNotOwnThePad) {
  const Vec2 at{900, 300};
  Touch(1, at, {at + Vec2{1, 0}, at + Vec2{21, 0}});
  // Finger 2 goes down and up within one frame, and its release must not end finger 1's touch.
  Down(2, {1200, 600});
  Up(2, {1200, 600});
  Step();
  // The offset counts from the press point, so the opening pixel is included: 21 / 80 = 0.2625.
  EXPECT_NEAR(JoystickRight::positionX, 21 / kRadius, 1e-6f) << "the owner's touch is still on";
  EXPECT_EQ(right_->ped->pointerId, 1);
  Lift(1, at + Vec2{21, 0});
  EXPECT_EQ(JoystickRight::positionX, 0);
}

TEST_F(LookPad, ASecondFingerNeitherMovesThePadNorTurnsTheView) {
  const Vec2 at{900, 300};
  Touch(1, at, {at + Vec2{1, 0}, at + Vec2{41, 0}});
  const Vec2 padAt = CentreOf(*padBase_);
  Touch(2, {1200, 600}, {{1100, 500}, {1000, 650}});
  EXPECT_NEAR(right_->rotX, 40 * kDegreesPerPixel, 1e-4f);
  EXPECT_EQ(right_->rotY, 0);
  EXPECT_EQ(CentreOf(*padBase_), padAt) << "the pad stays under its own finger";
  Drag(1, at + Vec2{61, 0});
  Step();
  EXPECT_NEAR(right_->rotX, 60 * kDegreesPerPixel, 1e-4f) << "the owner turns on from where it was";
  EXPECT_EQ(right_->rotY, 0);

  // Finger 2 lifts first, while finger 1 still owns the pad. Only after finger 1's own release can
  // finger 2 press again and take it.
  Lift(2, {1000, 650});
  Lift(1, at + Vec2{61, 0});
  Touch(2, {1100, 400}, {{1101, 400}, {1121, 400}});
  // The 20 pixels of finger 2 add 2.5° to the 7.5° finger 1 left, making 10°.
  EXPECT_NEAR(right_->rotX, 80 * kDegreesPerPixel, 1e-4f) << "once free, the pad is any finger's";
}

TEST_F(LookPad, TheRadiusFollowsTheScreenEvenMidDrag) {
  const Vec2 at{900, 300};
  Touch(1, at, {at + Vec2{1, 0}, at + Vec2{41, 0}});
  engine::Screen::Set(1920, 1080);  // a radius of (1920 + 1080) × 4 / 100 = 120
  Drag(1, at + Vec2{101, 0});
  Step();
  EXPECT_EQ(right_->stickMovement, 120);
  // The movement is taken in pixels and divided by the radius of the moment: 5° + 5° = 10°.
  // Subtracting offsets already divided by their own radii, 101 / 120 - 41 / 80, would give only
  // about 3.3° for the second part.
  EXPECT_NEAR(right_->rotX, 40 * 10.0f / 80 + 60 * 10.0f / 120, 1e-4f) << "each part at its own radius";
}

struct RingCase {
  const char* what;
  // Real fingers count from 0; the desktop adapter's mouse and look pointers have ids of their
  // own, and the pad tells them apart by this id.
  int pointer;
  bool shown;
};

class LookRing : public LookPad, public ::testing::WithParamInterface<RingCase> {};

TEST_P(LookRing, ShowsForFingersOnTheScreenOnly) {
  const RingCase c = GetParam();
  EXPECT_FALSE(padBase_->Object().ActiveSelf()) << "nothing has touched the pad yet";
  const Vec2 rest = CentreOf(*padBase_);
  const Vec2 at{900, 300}, end = at + Vec2{41, 0};
  Touch(c.pointer, at, {at + Vec2{1, 0}, end});
  EXPECT_NEAR(right_->rotX, 40 * kDegreesPerPixel, 1e-4f) << "every pointer turns the view";
  EXPECT_EQ(padBase_->Object().ActiveSelf(), c.shown);
  // For a desktop pointer the hidden ring must not move either, so it is compared with the place
  // it had before the touch.
  EXPECT_EQ(CentreOf(*padBase_), c.shown ? end : rest) << "only a finger drags the ring along";
  Lift(c.pointer, end);
  EXPECT_EQ(padBase_->Object().ActiveSelf(), c.shown) << "the ring stays where a finger left it";

  const Vec2 next{1100, 500};
  // An empty path makes this a press alone, enough to show the ring and move it, even when a
  // desktop pointer used the pad before.
  Touch(3, next, {});
  EXPECT_TRUE(padBase_->Object().ActiveSelf());
  EXPECT_EQ(CentreOf(*padBase_), next) << "a finger finds the ring under it";
}

INSTANTIATE_TEST_SUITE_P(Cases, LookRing,
                         ::testing::Values(RingCase{"finger", 0, true}, RingCase{"another_finger", 7, true},
                                           RingCase{"mouse", engine::DesktopInputAdapter::kMousePointer, false},
                                           RingCase{"mouse_or_pad_look",
                                                    engine::DesktopInputAdapter::kLookFinger, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The look sensitivity the pad reads at its start, and what it leaves in the store.
struct SensCase {
  const char* what;
  bool stored;
  float value;
  // May differ from what stays in the store: 7 is used as 2 but left at 7, while -3 is replaced by
  // 1.75 in both places.
  float used;
  float left;  // in the store afterwards
  bool warns;
};

// Built on UiFixture and not on LookPad, because StickFixture stores a sensitivity of 1 and starts
// its own pad, which would spoil the "absent" case.
class StoredSensitivity : public engine::testing::UiFixture, public ::testing::WithParamInterface<SensCase> {
 protected:
  StoredSensitivity() {
    // The process id and the case name keep test processes running side by side from sharing a
    // file.
    path_ = (std::filesystem::temp_directory_path() /
             ("player_prefs_" + std::to_string(::getpid()) + "_" + GetParam().what + ".json"))
                .string();
    std::filesystem::remove(path_);
  }
  ~StoredSensitivity() override {
    // The preferences are static and outlive the test, so they are turned away from the file
    // before it is deleted.
    engine::Prefs::UseMemoryOnly();
    std::filesystem::remove(path_);
  }
  std::string path_;
};

TEST_P(StoredSensitivity, IsRepairedAtThePadsStart) {
  const SensCase c = GetParam();
  engine::Prefs::Open(path_);
  if (c.stored) engine::Prefs::SetFloat(PrefKeys::kLookSens, c.value);
  auto& pad = Make("Pad").AddComponent<JoystickRight>();
  Step();
  EXPECT_EQ(pad.sensitivity, c.used);
  EXPECT_EQ(engine::Prefs::GetFloat(PrefKeys::kLookSens), c.left);
  EXPECT_EQ(log_.Contains("look sensitivity", engine::LogLevel::Warning), c.warns);
  // "absent" and "zero" are the cases checked on disk. A second store reads the file afresh, so a
  // repair made only in memory would fail here.
  if (!c.stored || c.value == 0) {
    engine::PrefStore onDisk(path_);
    EXPECT_EQ(onDisk.GetFloat(PrefKeys::kLookSens), 1.75f) << "the repair is saved";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSensitivity,
                         ::testing::Values(SensCase{"absent", false, 0, 1.75f, 1.75f, false},
                                           SensCase{"zero", true, 0, 1.75f, 1.75f, false},
                                           SensCase{"set", true, 1.25f, 1.25f, 1.25f, false},
                                           SensCase{"negative", true, -3, 1.75f, 1.75f, true},
                                           SensCase{"too_high", true, 7, 2.0f, 7, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// What a stored value gives; the pause panel shows the same.
class LookSensitivity : public engine::testing::WorldTest {};

// Finite positive values are brought into range, 0.1 up to 0.5 and 7 down to 2. Zero, negative,
// NaN and infinite values fall back to 1.75, so infinity does not become the upper bound.
TEST_F(LookSensitivity, TheStoredValueGivesWhatThePadUses) {
  const struct {
    bool stored;
    float value;
    float used;
  } cases[] = {{false, 0, 1.75f},
               {true, 0, 1.75f},
               {true, 1.25f, 1.25f},
               {true, -3, 1.75f},
               {true, 7, 2.0f},
               {true, 0.1f, 0.5f},
               {true, std::numeric_limits<float>::quiet_NaN(), 1.75f},
               {true, std::numeric_limits<float>::infinity(), 1.75f}};
  for (const auto& c : cases) {
    engine::Prefs::UseMemoryOnly();
    if (c.stored) engine::Prefs::SetFloat(PrefKeys::kLookSens, c.value);
    EXPECT_EQ(JoystickRight::StoredSensitivity(), c.used) << c.value;
  }
}

}  // namespace
}  // namespace game::testing
