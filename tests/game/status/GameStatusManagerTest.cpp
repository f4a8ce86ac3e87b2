/*
 * Drives a status manager through lives, timer, pause, look sensitivity, run records, win and
 * scene changes, and reads the outcome from the interface elements, from Prefs and from the active
 * scene. SetUp loads scene 1 before Build makes any object, so the manager belongs to that scene
 * and goes with it when another one is loaded. Settings that the manager reads at its creation
 * must be in Prefs before Build is called. The scene table and the time scale are shared by the
 * whole program, which is why SetUp and TearDown reset them.
 */
#include <limits>

#include "engine/core/Prefs.h"
#include "engine/device/FramePacing.h"
#include "engine/ui/Canvas.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {
using namespace engine;

// The status manager with the interface it drives: three life icons, the timer, the
// game-over, pause, loading and camera-mode panels with their buttons.
class GameStatusTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    // The numbers matter: the win and menu tests expect to land in scene 0, and a replay in scene
    // 1.
    Scenes::Clear();
    Scenes::Register(0, "Menu", [](World& w) { w.CreateObject("MenuRoot"); });
    Scenes::Register(1, "Level", [](World& w) { w.CreateObject("LevelRoot"); });
    W().LoadSceneNow(1);
  }
  void TearDown() override {
    Scenes::Clear();
    // The win test ends with the scale at 0, which would hold back game time in whatever runs
    // next.
    Time::SetTimeScale(1.0f);
  }

  template <typename T>
  Ref<T> Element(const char* name, Transform* parent) {
    // The UiRect goes on first, so T has a rectangle on its object from the moment it is added.
    SceneObject& o = Make(name, parent);
    o.AddComponent<UiRect>();
    return Ref<T>(&o.AddComponent<T>());
  }

  GameStatusManager& Build() {
    SceneObject& canvas = Make("Canvas");
    canvas.AddComponent<Canvas>();
    Transform* c = &canvas.GetTransform();
    // The batch holds back the creation steps until it goes out of scope at the return. The
    // manager writes to its label and panels when it is created, so that must not happen before
    // the references below are set.
    WorldBatch batch(W());
    GameStatusManager& m = Make("GameStatus").AddComponent<GameStatusManager>();
    // The order fills indices 0 to 2, and lives are taken from the highest index down.
    for (const char* n : {"Life1", "Life2", "Life3"}) m.lifeImages.push_back(Element<Image>(n, c));
    m.timerText = Element<Label>("Timer", c);
    m.timerRoot = Ref<SceneObject>(&m.timerText->Object());
    m.gameOverGroup = Element<PanelGroup>("GameOver", c);
    m.replayButton = Element<Button>("Replay", &m.gameOverGroup->GetTransform());
    m.menuButton = Element<Button>("Menu", &m.gameOverGroup->GetTransform());
    m.pauseCanvasGroup = Element<PanelGroup>("Pause", c);
    // Starts hidden, so a test that finds this panel shown knows that TogglePause did it.
    m.pauseCanvasGroup->Hide();
    m.sensUpButton = Element<Button>("SensUp", &m.pauseCanvasGroup->GetTransform());
    m.sensDownButton = Element<Button>("SensDown", &m.pauseCanvasGroup->GetTransform());
    m.sensText = Element<Label>("SensText", &m.pauseCanvasGroup->GetTransform());
    m.sensGroup = Ref<UiRect>(m.sensText->Object().GetComponent<UiRect>());
    m.loadingGroup = Element<PanelGroup>("Loading", c);
    // The button that enters camera mode sits on the pause panel and the one that leaves it on the
    // camera-mode panel, because a button on a hidden panel refuses clicks.
    m.cameraModeButton = Element<Button>("CameraMode", &m.pauseCanvasGroup->GetTransform());
    m.cameraModeCanvasGroup = Element<PanelGroup>("CameraModePanel", c);
    m.exitCameraModeButton = Element<Button>("ExitCameraMode", &m.cameraModeCanvasGroup->GetTransform());
    m.controllesCanvasGroup = Element<PanelGroup>("Controls", c);
    return m;
  }
  // Shown and Hidden are not opposites: each wants all three values to agree, so a panel halfway
  // through a fade is neither.
  static bool Shown(const Ref<PanelGroup>& g) { return g->alpha == 1.0f && g->interactable && g->blocksInput; }
  static bool Hidden(const Ref<PanelGroup>& g) { return g->alpha == 0.0f && !g->interactable && !g->blocksInput; }
};

TEST_F(GameStatusTest, RunTimeText) {
  // Minutes, seconds and hundredths, cut off and not rounded: 59.999 gives 00:59:99 and not
  // 01:00:00, while 83.25 is 1 minute, 23 seconds and 25 hundredths. From exactly 3600 seconds on,
  // the word replaces the time.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{0.0f, "00:00:00"},     {83.25f, "01:23:25"},     {59.999f, "00:59:99"},
               {600.5f, "10:00:50"},   {3599.995f, "59:59:99"},  {3600.0f, "LOSER"},
               {7200.0f, "LOSER"}};
  for (const auto& c : cases) EXPECT_EQ(GameStatusManager::FormatRunTime(c.seconds), c.text) << c.seconds;
}

TEST_F(GameStatusTest, CreationAppliesTheStoredSettings) {
  Prefs::SetInt(PrefKeys::kTimerEnabled, 0);
  GameStatusManager& m = Build();
  EXPECT_EQ(GameStatusManager::Instance(), &m);
  EXPECT_EQ(m.currentLives, 3);
  EXPECT_FALSE(m.timerEnabledOnStart);
  EXPECT_FALSE(m.timerRoot->ActiveSelf());
  EXPECT_FALSE(m.gameOverGroup->Object().ActiveSelf());
  EXPECT_FALSE(m.loadingGroup->Object().ActiveSelf());
  EXPECT_TRUE(Hidden(m.cameraModeCanvasGroup));
  // No sensitivity is stored here, so the label shows the default of 1.75.
  EXPECT_EQ(m.sensText->text, "Look Sensitivity: 1.75");
  EXPECT_EQ(FramePacing::TargetFrameRate(), 60);

  // A second manager removes its own object.
  Ref<SceneObject> second(&Make("Second"));
  second->AddComponent<GameStatusManager>();
  // The removal has taken effect after this step, and a Ref to a destroyed object tests false.
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(GameStatusManager::Instance(), &m);

  // A destroyed manager counts as none, and the next one registers itself.
  W().Destroy(m.Object());
  Step();
  EXPECT_EQ(GameStatusManager::Instance(), nullptr);
  GameStatusManager& next = Make("Next").AddComponent<GameStatusManager>();
  EXPECT_EQ(GameStatusManager::Instance(), &next);
}

TEST_F(GameStatusTest, TheTimerStandsStillWhilePausedButTheGameOverFadeDoesNot) {
  Prefs::SetInt(PrefKeys::kTimerEnabled, 1);
  GameStatusManager& m = Build();
  EXPECT_TRUE(m.timerEnabledOnStart);
  m.StartTimer();
  StepSeconds(1.2f);
  m.TogglePause();
  EXPECT_TRUE(m.isPaused);
  EXPECT_TRUE(Shown(m.pauseCanvasGroup));
  // Frames go on while game time stands still, so elapsed must keep the 1.2 s from before the
  // pause. The tolerance allows for whole frames.
  StepSeconds(2.0f);
  EXPECT_NEAR(m.elapsed, 1.2f, 0.02f);
  // Compares minutes and seconds but leaves out the hundredths, which depend on how the frames add
  // up.
  EXPECT_EQ(m.timerText->text.substr(0, 6), "00:01:");

  m.LoseLife();
  m.LoseLife();
  m.LoseLife();  // game over while paused
  EXPECT_TRUE(m.isGameOver);
  EXPECT_FALSE(m.timerActive);
  StepSeconds(0.55f);
  EXPECT_TRUE(Shown(m.gameOverGroup)) << "the fade runs on real time: half a second at speed 2";
  // The game is still paused from above, so this toggle resumes it, and normal speed must come
  // back even after a game over.
  m.TogglePause();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(GameStatusTest, LivesGoFromTheLastIconToTheFirst) {
  GameStatusManager& m = Build();
  // Writes the icons in index order, 1 for enabled and 0 for disabled, so "110" means that the
  // last one is off.
  auto icons = [&] {
    std::string s;
    for (auto& i : m.lifeImages) s += i->Enabled() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(icons(), "111");
  m.LoseLife();
  EXPECT_EQ(icons(), "110");
  EXPECT_FALSE(m.isGameOver);
  m.LoseLife();
  EXPECT_EQ(icons(), "100");
  m.LoseLife();
  EXPECT_EQ(icons(), "000");
  EXPECT_TRUE(m.isGameOver);
  EXPECT_TRUE(m.gameOverGroup->Object().ActiveSelf());
  m.LoseLife();  // nothing left to lose, no second game over
  EXPECT_EQ(m.currentLives, 0);
  EXPECT_EQ(m.GetRemainingLives(), 0);
  m.ResetLives();
  EXPECT_EQ(icons(), "111");
  EXPECT_FALSE(m.isGameOver);
  EXPECT_FALSE(m.gameOverGroup->Object().ActiveSelf());
}

TEST_F(GameStatusTest, SensitivityStepsStayInsideTheLimits) {
  GameStatusManager& m = Build();
  // One step is 0.25, the limits are 0.5 and 2, and the start without a stored value is 1.75. From
  // 1.9 a step up would reach 2.15 and is cut to 2. A stored 7 is limited before the step, giving
  // 2 - 0.25 = 1.75; limiting only afterwards would leave 2.
  const struct {
    bool hasStored;
    float stored;
    bool up;
    float expected;
  } cases[] = {
      {false, 0, true, 2.0f},   {false, 0, false, 1.5f}, {true, 2.0f, true, 2.0f},
      {true, 0.5f, false, 0.5f}, {true, 1.0f, true, 1.25f}, {true, 1.9f, true, 2.0f},
      // A stored 0 stands for none, and a value out of range counts as the nearest limit.
      {true, 0, true, 2.0f},     {true, 0, false, 1.5f},   {true, 7, false, 1.75f},
  };
  for (const auto& c : cases) {
    // Empties the preferences for each case. The manager is not rebuilt, so a step has to start
    // from the stored value and not from one remembered from the case before.
    Prefs::UseMemoryOnly();
    if (c.hasStored) Prefs::SetFloat(PrefKeys::kLookSens, c.stored);
    c.up ? m.SensUp() : m.SensDown();
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kLookSens), c.expected) << c.stored << (c.up ? " up" : " down");
  }
  Prefs::UseMemoryOnly();
  m.TogglePause();  // the buttons sit on the pause panel
  // This goes through the button's own wiring, while the loop called the methods directly. With
  // nothing stored, one step down from 1.75 gives 1.50.
  ASSERT_TRUE(m.sensDownButton->Click());
  EXPECT_EQ(m.sensText->text, "Look Sensitivity: 1.50");
}

TEST_F(GameStatusTest, ThePanelShowsTheSensitivityThePadWillUse) {
  // A stored 0 counts as no setting. Limiting alone would turn it into 0.50, the lower end of the
  // range.
  Prefs::SetFloat(PrefKeys::kLookSens, 0.0f);
  GameStatusManager& m = Build();
  EXPECT_EQ(m.sensText->text, "Look Sensitivity: 1.75");
}

TEST_F(GameStatusTest, RunRecordsAndTheFinish) {
  GameStatusManager& m = Build();
  m.elapsed = 120.0f;
  // With no best time stored yet, the first run becomes the best. A missing record read as 0
  // seconds could never be beaten.
  m.SaveRunTime();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kLastRunTime), 120.0f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kBestRunTime), 120.0f);
  m.elapsed = 150.0f;
  // A slower run replaces the last time but leaves the best one alone.
  m.SaveRunTime();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kLastRunTime), 150.0f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kBestRunTime), 120.0f);
  m.elapsed = 90.0f;
  m.SaveRunTime();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::kBestRunTime), 90.0f);

  // Two calls show the difference between the keys: kGameWon is a flag that stays at 1, kAllWons
  // counts the wins.
  m.FinishGame();
  m.FinishGame();
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kGameWon), 1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kAllWons), 2);
  Time::SetTimeScale(0.0f);  // the win delay runs on real time
  // 2.9 s and then 0.2 s more lie on both sides of a three-second delay. Build leaves winDelay
  // alone, so this is the manager's own default.
  StepSeconds(2.9f);
  EXPECT_EQ(W().ActiveScene().number, 1);
  StepSeconds(0.2f);
  EXPECT_EQ(W().ActiveScene().number, 0);
}

TEST_F(GameStatusTest, ReplayReloadsTheLevelAndMenuLoadsTheMenu) {
  GameStatusManager& m = Build();
  EXPECT_FALSE(m.replayButton->Click()) << "the game-over panel is hidden";
  for (int i = 0; i < 3; ++i) m.LoseLife();
  StepSeconds(0.6f);
  ASSERT_TRUE(m.replayButton->Click());
  // The loading panel is up in the same frame as the click, and the scene changes in the step
  // after it.
  EXPECT_TRUE(m.loadingGroup->Object().ActiveSelf());
  EXPECT_TRUE(Shown(m.loadingGroup));
  Step();
  // Scene 1 with its LevelRoot was active before the click too, so these two checks alone do not
  // prove a reload. The null Instance() below does.
  EXPECT_EQ(W().ActiveScene().number, 1);
  EXPECT_NE(W().Find("LevelRoot"), nullptr);
  EXPECT_EQ(GameStatusManager::Instance(), nullptr) << "the old level's manager is gone with it";

  GameStatusManager& again = Build();
  // Called directly, because this new manager's game-over panel, which holds the menu button, is
  // hidden.
  again.OnMenu();
  Step();
  EXPECT_EQ(W().ActiveScene().name, "Menu");
}

TEST_F(GameStatusTest, CameraModeHidesTheInterfaceAndComesBackToThePausePanel) {
  GameStatusManager& m = Build();
  m.TogglePause();
  // The click works because TogglePause has just shown the panel that holds the button. If it
  // failed, the checks below would mean nothing, hence the ASSERT.
  ASSERT_TRUE(m.cameraModeButton->Click());
  EXPECT_TRUE(Hidden(m.pauseCanvasGroup));
  EXPECT_TRUE(Hidden(m.controllesCanvasGroup));
  EXPECT_TRUE(Shown(m.cameraModeCanvasGroup));
  EXPECT_TRUE(m.isPaused) << "camera mode leaves the pause as it is";
  ASSERT_TRUE(m.exitCameraModeButton->Click());
  EXPECT_TRUE(Hidden(m.cameraModeCanvasGroup));
  EXPECT_TRUE(Shown(m.controllesCanvasGroup));
  EXPECT_TRUE(Shown(m.pauseCanvasGroup));
}

}  // namespace
}  // namespace game
