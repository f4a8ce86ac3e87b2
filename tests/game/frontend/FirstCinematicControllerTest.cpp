// The level's intro over a headless world: a four-second timeline with its own camera, ears,
// character and interface, the player's rig, the task panel and the status manager with its
// timer. What is checked is what a player would notice: whose view and ears are live, whether
// the player is there, the task on the panel, the run timer and the skip sound.
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/ui/Label.h"
#include "game/frontend/FirstCinematicController.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"
#include "game/tasks/TaskManager.h"
#include "tests/game/economy/CountedSounds.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {
using namespace engine;

constexpr float kIntroSeconds = 4.0f;

// Which of the optional parts of the level exist.
struct Parts {
  // Without it the controller still exists, but its cinematicDirector is unset and the fixture's
  // timeline stays null.
  bool director = true;
  bool taskPanel = true;
  bool statusManager = true;
};

// The constructor prepares the assets folder and Build makes the level, so preferences can be
// stored in between, before any component of the level exists. The object pointers are null until
// Build runs, and those of a part left out stay null.
class IntroTest : public engine::testing::WorldTest {
 protected:
  IntroTest() {
    // The test's name keeps the folders of different tests apart. A parameterised test has a slash
    // before its index in that name, which create_directories turns into a nested folder.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("bazu-intro-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the assets folder is switched to it.
    std::ofstream(folder_ / "tasks.json")
        << R"({"tasks": [{"id": 0, "header": {"en": "Dough"}, "description": {"en": "Find flour and an egg"}}]})";
    Resources::SetAssetsDir(folder_.string());
    audio_ = &AudioWorld::Of(W());
  }
  // The assets folder and the time scale are shared by the whole process and would leak into the
  // next test. The error_code overload keeps a failed removal from throwing out of the destructor.
  ~IntroTest() override {
    Resources::SetAssetsDir(BAZU_ASSETS_DIR);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    Time::SetTimeScale(1.0f);
  }

  // Builds the scene as the level would and runs its first frame.
  FirstCinematicController& Build(Parts parts = {}) {
    {
      // The inner scope closes the batch before Step, so the first frame runs with all references
      // set.
      WorldBatch batch(W());
      player = &Make("Player");
      // The camera and ears are children of the player, so hiding the player takes its view and
      // hearing away with it, and showing it brings them back.
      SceneObject& eye = Make("PlayerCamera", &player->GetTransform());
      playerCamera = &eye.AddComponent<Camera>();
      playerEars = &eye.AddComponent<AudioListener>();
      controls = &Make("Controls");

      if (parts.taskPanel) {
        TaskManager& tasks = Make("TaskPanel").AddComponent<TaskManager>();
        taskText = &Make("TaskText", &tasks.GetTransform()).AddComponent<Label>();
        tasks.taskText = Ref<Label>(taskText);
      }
      if (parts.statusManager) {
        GameStatusManager& status = Make("GameStatus").AddComponent<GameStatusManager>();
        status.timerText = Ref<Label>(&Make("RunTimer").AddComponent<Label>());
        // The root is the label's own object, so hiding the timer hides its text.
        status.timerRoot = Ref<SceneObject>(&status.timerText->Object());
      }

      SceneObject& introCamera = Make("IntroCamera");
      Camera& cam = introCamera.AddComponent<Camera>();
      cam.depth = 10;
      AudioListener& ears = introCamera.AddComponent<AudioListener>();
      AudioSource& speaker = introCamera.AddComponent<AudioSource>();
      character = &Make("IntroCharacter");
      canvasPart = &Make("IntroCanvas");

      SceneObject& director = Make("IntroDirector");
      intro = &director.AddComponent<FirstCinematicController>();
      if (parts.director) {
        timeline = &director.AddComponent<TimelinePlayer>();
        timeline->duration = kIntroSeconds;
        intro->cinematicDirector = Ref<TimelinePlayer>(timeline);
      }
      intro->playerObject = Ref<SceneObject>(player);
      intro->playerControllerObject = Ref<SceneObject>(controls);
      intro->cinematicCanvasPart = Ref<SceneObject>(canvasPart);
      intro->cinematicCharacter = Ref<SceneObject>(character);
      intro->cinematicCamera = Ref<Camera>(&cam);
      intro->cinematicAudioListener = Ref<AudioListener>(&ears);
      intro->cinematicAudioSource = Ref<AudioSource>(&speaker);
      intro->skipSoundClip = testing::LongClip("skip");
      introCamera_ = &cam;
      introEars_ = &ears;
    }
    Step();
    return *intro;
  }

  bool PlayerIsBack() const { return player->ActiveSelf() && controls->ActiveSelf(); }
  // The character is looked up by name and not through its pointer, since the hand-over may have
  // destroyed it. The camera and ears are switched off as components.
  bool IntroIsGone() {
    return !canvasPart->ActiveSelf() && W().Find("IntroCharacter") == nullptr && !introCamera_->Enabled() &&
           !introEars_->Enabled();
  }
  // Counts voices still playing, which equals the number of skips heard because the clip is a long
  // one.
  int SkipSounds() const { return audio_->ActiveVoiceCount(); }
  // A negative id means that no task is shown, and a level without a task panel reads the same
  // way.
  std::optional<int> ShownTask() const {
    TaskManager* tasks = TaskManager::Instance();
    if (!tasks || tasks->CurrentTaskID() < 0) return std::nullopt;
    return tasks->CurrentTaskID();
  }
  // Dereferences the instance directly, so it may be used only in a level built with the status
  // manager.
  GameStatusManager& Status() const { return *GameStatusManager::Instance(); }

  std::filesystem::path folder_;
  AudioWorld* audio_ = nullptr;
  SceneObject* player = nullptr;
  SceneObject* controls = nullptr;
  SceneObject* character = nullptr;
  SceneObject* canvasPart = nullptr;
  Camera* playerCamera = nullptr;
  AudioListener* playerEars = nullptr;
  Camera* introCamera_ = nullptr;
  AudioListener* introEars_ = nullptr;
  Label* taskText = nullptr;
  FirstCinematicController* intro = nullptr;
  TimelinePlayer* timeline = nullptr;
};

TEST_F(IntroTest, PlaysThroughTheIntroCameraThenHandsTheViewAndEarsBackToThePlayer) {
  Build();
  EXPECT_TRUE(timeline->IsPlaying());
  EXPECT_FALSE(player->ActiveSelf()) << "the player is hidden from the first frame";
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_EQ(Camera::Main(W()), introCamera_);
  EXPECT_EQ(audio_->ActiveListener(), introEars_);

  // Looks half a second before the end and then half a second after it, so that a frame more or
  // less does not matter.
  StepSeconds(kIntroSeconds - 0.5f);
  EXPECT_FALSE(intro->hasEnded);
  EXPECT_FALSE(player->ActiveSelf()) << "still hidden near the end of the intro";

  StepSeconds(1.0f);
  EXPECT_TRUE(intro->hasEnded);
  EXPECT_TRUE(PlayerIsBack());
  EXPECT_TRUE(IntroIsGone());
  EXPECT_EQ(Camera::Main(W()), playerCamera);
  EXPECT_EQ(audio_->ActiveListener(), playerEars);
  EXPECT_EQ(SkipSounds(), 0) << "an intro watched to the end makes no skip sound";
}

TEST_F(IntroTest, SkippingTwiceSoundsOnceAndHandsOverOnce) {
  // Stored before Build, so the value is there whenever the status manager reads it.
  Prefs::SetInt(PrefKeys::kTimerEnabled, 1);
  Build();
  StepSeconds(1.0f);
  intro->SkipCinematic();
  EXPECT_TRUE(intro->hasEnded);
  EXPECT_FALSE(timeline->IsPlaying());
  EXPECT_TRUE(PlayerIsBack());
  EXPECT_TRUE(Status().timerActive);
  // The player is back within the SkipCinematic call itself, but the intro's objects are checked
  // one frame later.
  Step();
  EXPECT_TRUE(IntroIsGone());

  StepSeconds(1.0f);
  intro->SkipCinematic();
  Step();
  EXPECT_EQ(SkipSounds(), 1);
  // About one second has passed since the hand-over. A restart by the second skip would leave
  // roughly one frame, 0.017 s, far outside the tolerance.
  EXPECT_NEAR(Status().elapsed, 1.0f + 1.0f / 60.0f, 0.05f) << "a second hand-over would restart the run timer";
  // Runs well past the moment at which the four-second timeline would have ended had it not been
  // stopped.
  StepSeconds(kIntroSeconds);
  EXPECT_EQ(SkipSounds(), 1) << "the stopped timeline does not hand over again at its end";
}

TEST_F(IntroTest, SkippingAfterTheIntroEndedDoesNothing) {
  Prefs::SetInt(PrefKeys::kTimerEnabled, 1);
  Build();
  StepSeconds(kIntroSeconds + 0.5f);
  ASSERT_TRUE(intro->hasEnded);
  // About half a second has been counted by now. A restart would leave one frame's worth after the
  // step, which is less, so the comparison below would fail.
  const float elapsed = Status().elapsed;
  intro->SkipCinematic();
  Step();
  EXPECT_EQ(SkipSounds(), 0);
  EXPECT_GT(Status().elapsed, elapsed) << "the run timer runs on, not restarted";
  EXPECT_TRUE(PlayerIsBack());
}

// Keeps an absent key apart from a stored 0, although both are expected to mean off.
struct PrefCase {
  std::optional<int> stored;  // nothing: the key is absent
  bool expected;
};

// A suite of its own, as is IntroTimer, so that each preference gets its own list of values over
// the same level.
class IntroTutorial : public IntroTest, public ::testing::WithParamInterface<PrefCase> {};

TEST_P(IntroTutorial, ShowsTaskZeroOnlyWhenTheTutorialIsOn) {
  const PrefCase c = GetParam();
  if (c.stored) Prefs::SetInt(PrefKeys::kTutorialEnabled, *c.stored);
  Build();
  EXPECT_EQ(ShownTask(), std::nullopt) << "no task during the intro";
  // No step follows before the checks, so the task has to be on the panel when the call returns.
  intro->SkipCinematic();
  if (c.expected) {
    EXPECT_EQ(ShownTask(), 0);
    EXPECT_EQ(taskText->text, "Dough\nFind flour and an egg");
  } else {
    EXPECT_EQ(ShownTask(), std::nullopt);
    EXPECT_EQ(taskText->text, "");
  }
}

// The stored 2 shows that the tutorial is on for exactly 1 and not for any non-zero value.
INSTANTIATE_TEST_SUITE_P(Stored, IntroTutorial,
                         ::testing::Values(PrefCase{std::nullopt, false}, PrefCase{0, false}, PrefCase{1, true},
                                           PrefCase{2, false}));

class IntroTimer : public IntroTest, public ::testing::WithParamInterface<PrefCase> {};

TEST_P(IntroTimer, StartsTheRunTimerAtTheEndOnlyWhenTheStatusManagerAsks) {
  const PrefCase c = GetParam();
  if (c.stored) Prefs::SetInt(PrefKeys::kTimerEnabled, *c.stored);
  Build();
  // Three seconds in, the intro is still running. Two more seconds take it one second past the
  // end, which is the elapsed time expected below.
  StepSeconds(kIntroSeconds - 1.0f);
  EXPECT_FALSE(Status().timerActive) << "the run does not count the intro";
  StepSeconds(2.0f);
  ASSERT_TRUE(intro->hasEnded);
  EXPECT_EQ(Status().timerActive, c.expected);
  EXPECT_EQ(Status().timerRoot->ActiveSelf(), c.expected);
  if (c.expected) {
    EXPECT_NEAR(Status().elapsed, 1.0f, 0.05f) << "counted from the hand-over";
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, IntroTimer,
                         ::testing::Values(PrefCase{std::nullopt, false}, PrefCase{0, false}, PrefCase{1, true}));

TEST_F(IntroTest, WithoutATimelineThePlayerWaitsForTheSkip) {
  Build({.director = false});
  // Many times the usual length of the intro, to show that without a timeline nothing but the skip
  // ends it.
  StepSeconds(30.0f);
  EXPECT_FALSE(intro->hasEnded);
  EXPECT_FALSE(player->ActiveSelf());
  intro->SkipCinematic();
  EXPECT_TRUE(PlayerIsBack());
  Step();
  EXPECT_EQ(SkipSounds(), 1);
}

TEST_F(IntroTest, ALevelWithoutTaskPanelOrStatusManagerStillGetsItsPlayerBack) {
  // With the tutorial on, the hand-over has a task to show and so misses the panel. Both missing
  // parts give a warning, and neither keeps the player hidden.
  Prefs::SetInt(PrefKeys::kTutorialEnabled, 1);
  Build({.taskPanel = false, .statusManager = false});
  StepSeconds(kIntroSeconds + 0.5f);
  EXPECT_TRUE(intro->hasEnded);
  EXPECT_TRUE(PlayerIsBack());
  EXPECT_TRUE(log_.Contains("no task panel", LogLevel::Warning));
  EXPECT_TRUE(log_.Contains("no status manager", LogLevel::Warning));
}

TEST_F(IntroTest, APausedGameHoldsTheIntro) {
  Build();
  StepSeconds(1.0f);
  Time::SetTimeScale(0.0f);
  // Twice the intro's length at time scale 0 must not move it on. The first second still counts,
  // so four more seconds after resuming pass the end.
  StepSeconds(kIntroSeconds * 2);
  EXPECT_FALSE(intro->hasEnded);
  EXPECT_FALSE(player->ActiveSelf());
  Time::SetTimeScale(1.0f);
  StepSeconds(kIntroSeconds);
  EXPECT_TRUE(intro->hasEnded);
}

TEST_F(IntroTest, ReportsWhetherItHasEnded) {
  Build();
  ReportFields before;
  intro->Report(before);
  intro->SkipCinematic();
  ReportFields after;
  intro->Report(after);
  // Guards the fields[0] reads below; std::get<bool> also throws if the value is reported as
  // another type.
  ASSERT_EQ(before.Fields().fields.size(), 1u);
  EXPECT_EQ(before.Fields().fields[0].first, "hasEnded");
  EXPECT_EQ(std::get<bool>(before.Fields().fields[0].second.value), false);
  EXPECT_EQ(std::get<bool>(after.Fields().fields[0].second.value), true);
}

}  // namespace
}  // namespace game
