// What the player sees of the level's interface as the run goes from the intro to play, the
// pause panel and camera mode, and back to the menu; and the task panel fitting what it shows.
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/core/Prefs.h"
#include "game/status/PrefKeys.h"
#include "game/tasks/TaskManager.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class LevelScreensTest : public testing::LevelFixture {
 protected:
  // Drawn: active, its picture on, and not faded out by a panel group above it.
  bool Seen(const char* name) {
    const SceneObject* o = W().Find(name);
    if (!o) return false;
    if (const Image* image = o->GetComponent<Image>(); image && !image->Enabled()) return false;
    return PanelGroup::StateAt(*o).alpha > 0.01f;
  }
  bool Pressable(const char* name) {
    const SceneObject* o = W().Find(name);
    return o && PanelGroup::StateAt(*o).interactable && Seen(name);
  }
  Rect2D RectOf(const char* name) { return W().Find(name)->GetComponent<UiRect>()->ScreenRect(); }
};

TEST_F(LevelScreensTest, TheCrosshairShowsOnlyWhileThePlayerPlays) {
  EXPECT_TRUE(Seen("Crosshair"));
  Tap(CentreOf("PauseButton"));
  ASSERT_TRUE(status->isPaused);
  EXPECT_FALSE(Seen("Crosshair")) << "over the pause panel";
  Tap(CentreOf("CameraMode"));
  EXPECT_FALSE(Seen("Crosshair")) << "in camera mode";
  Tap(CentreOf("ExitCameraMode"));
  Tap(CentreOf("Resume"));
  ASSERT_FALSE(status->isPaused);
  EXPECT_TRUE(Seen("Crosshair"));

  // From the start again: the intro plays first, with no crosshair over it.
  ASSERT_TRUE(W().LoadSceneNow(kLevelScene));
  Step(3);
  EXPECT_FALSE(Seen("Crosshair")) << "during the intro";
  ASSERT_TRUE(W().Find("IntroSkipButton")->GetComponent<Button>()->Click());
  Step(5);
  EXPECT_TRUE(Seen("Crosshair"));
}

TEST_F(LevelScreensTest, CameraModeShowsOnlyItsExitAndAClickAnywhereOnItLeaves) {
  Tap(CentreOf("PauseButton"));
  Tap(CentreOf("CameraMode"));
  ASSERT_TRUE(Seen("ExitCameraMode"));
  EXPECT_FALSE(Seen("PauseButton"));
  EXPECT_FALSE(Pressable("PauseButton"));
  // Towards the Exit button's right end, where the pause button would sit.
  const Rect2D exit = RectOf("ExitCameraMode");
  Tap({exit.x + exit.width * 0.85f, exit.y + exit.height * 0.5f});
  EXPECT_FALSE(Seen("ExitCameraMode"));
  EXPECT_TRUE(status->isPaused) << "back on the pause panel, still paused";
  EXPECT_TRUE(Seen("PausePanel"));
  EXPECT_TRUE(Pressable("PauseButton"));
}

TEST_F(LevelScreensTest, ThePausePanelsMenuButtonLeavesForTheMenu) {
  Prefs::SetInt(game::PrefKeys::kAdFill, 0);  // no launch advertisement over the menu, holding its clock
  Tap(CentreOf("PauseButton"));
  ASSERT_TRUE(Pressable("PauseMenu"));
  Tap(CentreOf("PauseMenu"));
  Step(2);
  EXPECT_EQ(W().ActiveScene().number, 0);
  EXPECT_NE(W().Find("PlayButton"), nullptr);
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "the menu runs";
}

TEST_F(LevelScreensTest, TheTaskPanelFitsItsHeadingTextAndChecklist) {
  game::TaskManager* tasks = game::TaskManager::Instance();
  ASSERT_NE(tasks, nullptr);
  tasks->ShowTask(5);  // the task with the most rows
  StepSeconds(1.5f);
  const Label& header = *W().Find("TaskHeader")->GetComponent<Label>();
  Label& body = *W().Find("TaskBody")->GetComponent<Label>();
  EXPECT_EQ(header.text + "\n" + body.text, tasks->taskText->text);
  EXPECT_GT(header.style.fontSize, body.style.fontSize * 1.2f);
  EXPECT_EQ(header.style.fontStyle, FontStyle::Bold);

  const Rect2D panel = RectOf("TaskPanel"), text = RectOf("TaskBody");
  const float unit = panel.width / 480.0f;  // screen pixels per canvas unit
  std::vector<Rect2D> rows;
  for (const Transform* t : W().Find("Checklist")->GetTransform().Children())
    rows.push_back(t->Object().GetComponent<UiRect>()->ScreenRect());
  ASSERT_EQ(rows.size(), 4u);
  // The description's lines fit its box, and the checklist follows it closely.
  EXPECT_GE(text.height + 1.0f, body.PreferredSize(text.width / unit).y * unit);
  EXPECT_GE(rows.front().y, text.Max().y);
  EXPECT_LT(rows.front().y - text.Max().y, 20.0f * unit);
  // The background reaches under the last row, and not far beyond it.
  EXPECT_LE(rows.back().Max().y, panel.Max().y);
  EXPECT_LT(panel.Max().y - rows.back().Max().y, 30.0f * unit);
}

}  // namespace
}  // namespace content
