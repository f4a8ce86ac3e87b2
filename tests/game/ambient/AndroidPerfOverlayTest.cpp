/*
 * Covers the performance overlay: how it measures the frame rate, words its text, places it on
 * screen and is shown or hidden. Stepping the world advances the measurement and handles the
 * toggle key, while drawing is a separate pass that a test starts with DispatchDrawOverlay. The
 * visibility flag, input queue and screen size are shared by all worlds, so the fixture sets them
 * before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DrawList2D.h"
#include "engine/core/Prefs.h"
#include "engine/device/FramePacing.h"
#include "engine/device/InputEvent.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/ambient/AndroidPerfOverlay.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

// Gives each test a visible overlay flag, an empty input queue and a 1920 by 1080 screen at 60 Hz.
// The destructor resets them because they are static and a test that hides the overlay would hide
// it for the next one as well.
class AndroidPerfOverlayTest : public engine::testing::WorldTest {
 protected:
  AndroidPerfOverlayTest() {
    AndroidPerfOverlay::showFPS = true;
    engine::InputQueue::Clear();
    engine::Screen::Set(1920, 1080, 60.0f);
  }
  ~AndroidPerfOverlayTest() override {
    AndroidPerfOverlay::showFPS = true;
    engine::InputQueue::Clear();
    engine::Screen::Set(1280, 720, 60.0f);
  }
  AndroidPerfOverlay& MakeOverlay() { return Make("PerfOverlay").AddComponent<AndroidPerfOverlay>(); }
  // Vertices the interface would draw this frame (the overlay's label is all there is).
  size_t DrawnVertices() {
    // Reads what the last overlay pass left in the interface, so DispatchDrawOverlay has to run
    // first; zero then means that nothing was drawn.
    engine::DrawList2D list;
    engine::UiSystem::Of(W()).BuildOverlay(list);
    return list.vertices.size();
  }
  // Sends one key-down and runs the frame that handles it, so the effect can be checked as soon as
  // this returns.
  void PressKey(const char* name) {
    engine::InputEvent e;
    e.type = engine::InputEventType::KeyDown;
    e.name = name;
    engine::InputQueue::Push(e);
    Step();
  }
};

// Rates and times round to one decimal: 1000 / 59.94 is 16.68 and reads 16.7. Memory is cut down
// to whole megabytes, so one byte short of 6 MB reads 5, and 59.94 Hz rounds to 60. A rate of zero
// gives 0.0 ms instead of a division by zero.
TEST_F(AndroidPerfOverlayTest, TheTextHasFiveLinesWithTheirNumberFormats) {
  struct Case {
    const char* what;
    float fps;
    size_t heap, total;
    int width, height;
    float hertz;
    const char* text;
  };
  const Case cases[] = {
      {"before the first second", 0.0f, 0, 0, 1280, 720, 60.0f,
       "<b>FPS:</b> 0.0\n<b>Frame Time:</b> 0.0 ms\n<b>Heap Memory:</b> 0 MB\n<b>Total Alloc:</b> 0 MB\n"
       "<b>Resolution:</b> 1280×720@60Hz\n"},
      {"a phone at sixty", 59.94f, 5 * 1048576 + 1048575, 12 * 1048576, 2400, 1080, 120.0f,
       "<b>FPS:</b> 59.9\n<b>Frame Time:</b> 16.7 ms\n<b>Heap Memory:</b> 5 MB\n<b>Total Alloc:</b> 12 MB\n"
       "<b>Resolution:</b> 2400×1080@120Hz\n"},
      {"a slow frame", 7.5f, 1048576, 1048577, 800, 600, 59.94f,
       "<b>FPS:</b> 7.5\n<b>Frame Time:</b> 133.3 ms\n<b>Heap Memory:</b> 1 MB\n<b>Total Alloc:</b> 1 MB\n"
       "<b>Resolution:</b> 800×600@60Hz\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AndroidPerfOverlay::FormatText(c.fps, c.heap, c.total, c.width, c.height, c.hertz), c.text);
  }
}

TEST_F(AndroidPerfOverlayTest, ItMeasuresOverEachSecondOfRealTimeWhateverTheGameClockDoes) {
  AndroidPerfOverlay& overlay = MakeOverlay();
  // With the game clock stopped, a measurement based on game time would never fill its second.
  engine::Time::SetTimeScale(0.0f);
  // At a sixtieth of a second each, 59 frames fall just short of a second, so no rate has been
  // worked out yet.
  Step(59);
  EXPECT_EQ(overlay.fps, 0.0f);
  EXPECT_EQ(overlay.Text().rfind("<b>FPS:</b> 0.0\n<b>Frame Time:</b> 0.0 ms\n", 0), 0u);
  Step(2);  // the second is full within these
  EXPECT_NEAR(overlay.fps, 60.0f, 0.01f);
  // The count starts again with each measurement, leaving at most the one frame stepped after the
  // second was full.
  EXPECT_LT(overlay.frames, 2);
  Step(30, 1.0f / 30.0f);
  // The looser tolerance allows for a 60 Hz frame left in the new second: 31 frames in about 1.017
  // s is 30.5.
  EXPECT_NEAR(overlay.fps, 30.0f, 1.0f);
  const std::string text = overlay.Text();
  EXPECT_NE(text.find("<b>Heap Memory:</b> "), std::string::npos);
  EXPECT_NE(text.find("<b>Resolution:</b> 1920×1080@60Hz\n"), std::string::npos);
}

TEST_F(AndroidPerfOverlayTest, ItTurnsVSyncOffAndAsksForItsFrameRateAtCreation) {
  // Both settings start opposite to what the overlay wants, so the checks cannot pass on leftover
  // values.
  engine::FramePacing::SetVSync(true);
  engine::FramePacing::SetTargetFrameRate(120);
  AndroidPerfOverlay& overlay = MakeOverlay();
  EXPECT_FALSE(engine::FramePacing::VSync());
  EXPECT_EQ(engine::FramePacing::TargetFrameRate(), overlay.targetFps);
  EXPECT_EQ(overlay.targetFps, 60);
  EXPECT_TRUE(overlay.Object().SurvivesSceneLoad());
}

TEST_F(AndroidPerfOverlayTest, ALaterOverlayRemovesItselfAndTheFirstKeepsItsMeasurement) {
  AndroidPerfOverlay& first = MakeOverlay();
  // Seventy frames complete one second and leave the next only about ten frames in. The single
  // step below cannot finish another measurement, so the rate can be compared exactly.
  Step(70);
  const float measured = first.fps;
  ASSERT_GT(measured, 0.0f);
  MakeOverlay();
  Step();
  EXPECT_EQ(AndroidPerfOverlay::Instance(), &first);
  EXPECT_EQ(W().FindObjectsOfType<AndroidPerfOverlay>().size(), 1u);
  EXPECT_EQ(first.fps, measured);
}

TEST_F(AndroidPerfOverlayTest, OnA1080LineScreenTheFontIs27AndTheTextStarts21Point6PixelsIn) {
  AndroidPerfOverlay& overlay = MakeOverlay();
  Step();
  EXPECT_FALSE(overlay.Style()) << "made at the first drawing";
  // Stepping alone makes no style; this pass is what creates it.
  W().DispatchDrawOverlay();
  ASSERT_TRUE(overlay.Style());
  // 27 is 1080 / 40. In the rectangle below, 21.6 is 2 % and 194.4 is 18 % of the 1080 lines, and
  // 576 is 30 % of the 1920 columns.
  EXPECT_EQ(overlay.Style()->fontSize, 27.0f);
  EXPECT_TRUE(overlay.Style()->richText);
  EXPECT_EQ(overlay.Style()->colour, engine::Vec4(1, 1, 1, 1));
  const engine::Rect2D r = AndroidPerfOverlay::TextRect(1920, 1080);
  EXPECT_FLOAT_EQ(r.x, 21.6f);
  EXPECT_FLOAT_EQ(r.y, 21.6f);
  EXPECT_FLOAT_EQ(r.width, 576.0f);
  EXPECT_FLOAT_EQ(r.height, 194.4f);
  EXPECT_GT(DrawnVertices(), 0u);
}

TEST_F(AndroidPerfOverlayTest, ThePreferenceHidesItAndTheToggleKeyFlipsIt) {
  engine::UiSystem::Of(W());  // takes the frame's device events
  // Stored before the overlay exists. The fixture has set showFPS to true, so finding it false
  // after the first step shows that the stored 0 was read.
  engine::Prefs::SetInt("PerfOverlay", 0);
  AndroidPerfOverlay& overlay = MakeOverlay();
  const PrefKeys::Key* key = PrefKeys::Find(overlay.showPrefKey);
  ASSERT_TRUE(key) << "the command line can set it";
  EXPECT_EQ(key->fallback, 1) << "shown unless stored otherwise";
  Step();
  EXPECT_FALSE(AndroidPerfOverlay::showFPS);
  W().DispatchDrawOverlay();
  EXPECT_EQ(DrawnVertices(), 0u);
  PressKey("F2");
  EXPECT_FALSE(AndroidPerfOverlay::showFPS) << "only its own key";
  PressKey(overlay.toggleKey.c_str());
  EXPECT_TRUE(AndroidPerfOverlay::showFPS);
  // A frame without new input: the earlier key-down must not count a second time.
  Step();
  EXPECT_TRUE(AndroidPerfOverlay::showFPS) << "one press, one flip";
  W().DispatchDrawOverlay();
  EXPECT_GT(DrawnVertices(), 0u);
  // The name is written out here, unlike above, which ties the default toggle key to F3.
  PressKey("F3");
  EXPECT_FALSE(AndroidPerfOverlay::showFPS);
}

}  // namespace
}  // namespace game
