// The level's interface at the shapes of phones, a tablet and the desktop, with the diagnostics
// overlay shown and not: nothing of the interface lies under the overlay's text block, the top's
// readouts, buttons and task panel and the bottom's sticks and buttons keep clear of one another,
// and with the overlay off the top-left panels stay at their own places.
#include <string>
#include <vector>

#include "content/level/ClearOfOverlay.h"
#include "engine/device/Screen.h"
#include "game/ambient/AndroidPerfOverlay.h"
#include "game/status/PrefKeys.h"
#include "game/tasks/TaskManager.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

struct Shape {
  int width, height;
  bool overlay;
};

std::string Text(const Rect2D& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + " to " + std::to_string(r.Max().x) + ", " +
         std::to_string(r.Max().y) + ")";
}

class InterfaceLayoutTest : public testing::LevelFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    before_ = {Screen::Width(), Screen::Height()};
    shownBefore_ = game::AndroidPerfOverlay::showFPS;
    Screen::Set(GetParam().width, GetParam().height);
    Prefs::SetInt(game::PrefKeys::kTimerEnabled, 1);  // the run timer shows at the top
    LevelFixture::SetUp();
    // As the menu makes it for the whole application, with the preference of this case.
    Prefs::SetInt(game::PrefKeys::kPerfOverlay, GetParam().overlay ? 1 : 0);
    W().CreateObject("PerfOverlay").AddComponent<game::AndroidPerfOverlay>();
    game::TaskManager::Instance()->ShowTask(5);  // the task with the most rows
    status->ammoPanel->SetActive(true);
    StepSeconds(1.5f);
  }
  void TearDown() override {
    Screen::Set(before_.first, before_.second);
    game::AndroidPerfOverlay::showFPS = shownBefore_;
    LevelFixture::TearDown();
  }
  // Shown or not (the buttons of the hand show only for what it can do).
  Rect2D RectOf(const std::string& name) {
    SceneObject* o = W().Find(name);
    for (const char* layer : {"Controls", "Readouts"})
      if (Transform* t = W().Find(layer)->GetTransform().Find(name); t && !o) o = &t->Object();
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<UiRect>()->ScreenRect() : Rect2D{};
  }
  std::pair<int, int> before_;
  bool shownBefore_ = true;
};

TEST_P(InterfaceLayoutTest, NothingLiesUnderTheOverlayAndTheControlsKeepClearOfOneAnother) {
  ASSERT_EQ(game::AndroidPerfOverlay::showFPS, GetParam().overlay);
  const Rect2D overlay = game::AndroidPerfOverlay::TextRect(Screen::Width(), Screen::Height());
  // Each of these at its own place: the ammunition's and the detector's panels show one at a
  // time (one tool in the hand) and over the task panel's place, so they are not in this list.
  const std::vector<std::string> apart = {"Life1",      "Life2",        "Life3",     "MoneyText",  "PauseButton",
                                          "RunTimer",   "TaskPanel",    "MoveBase",  "RunButton",  "InteractButton",
                                          "DropButton", "UseButton"};
  std::vector<std::string> all = apart;
  all.insert(all.end(), {"AmmoPanel", "DetectorPanel"});
  if (GetParam().overlay) {
    for (const std::string& name : all)
      EXPECT_FALSE(RectOf(name).Overlaps(overlay)) << name << " at " << Text(RectOf(name)) << " under the overlay at " << Text(overlay);
  }
  for (size_t i = 0; i < apart.size(); ++i)
    for (size_t j = i + 1; j < apart.size(); ++j)
      EXPECT_FALSE(RectOf(apart[i]).Overlaps(RectOf(apart[j])))
          << apart[i] << " at " << Text(RectOf(apart[i])) << " meets " << apart[j] << " at " << Text(RectOf(apart[j]));
  // Everything on the screen.
  const Rect2D screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  for (const std::string& name : all) {
    const Rect2D r = RectOf(name);
    EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max())) << name << " at " << Text(r);
  }
}

TEST_P(InterfaceLayoutTest, ThePanelsOfTheTopLeftGoBackToTheirPlacesWithTheOverlayOff) {
  game::AndroidPerfOverlay::showFPS = false;  // as F3 turns it off
  Step();
  const float unit = RectOf("TaskPanel").width / 480.0f;  // screen pixels per canvas unit, at its own size
  EXPECT_NEAR(RectOf("TaskPanel").y, 150.0f * unit, 0.5f);
  EXPECT_NEAR(RectOf("AmmoPanel").Centre().y, 175.0f * unit, 0.5f);
  EXPECT_NEAR(RectOf("DetectorPanel").Centre().y, 290.0f * unit, 0.5f);
  game::AndroidPerfOverlay::showFPS = true;
  Step();
  const Rect2D overlay = game::AndroidPerfOverlay::TextRect(Screen::Width(), Screen::Height());
  EXPECT_GE(RectOf("TaskPanel").y, overlay.Max().y);
}

// A phone of 20:9 and one of 16:9, a 4:3 tablet, a desktop window.
INSTANTIATE_TEST_SUITE_P(Shapes, InterfaceLayoutTest,
                         ::testing::Values(Shape{2400, 1080, true}, Shape{2400, 1080, false}, Shape{1920, 1080, true},
                                           Shape{1600, 1200, true}, Shape{1600, 1200, false}, Shape{1280, 720, true},
                                           Shape{1280, 720, false}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.overlay ? "Overlay" : "NoOverlay");
                         });

}  // namespace
}  // namespace content
