/*
 * Points the engine's assets folder at a temporary folder and registers one picture and a row
 * template, so a task panel can run on files the test writes itself. The constructor does the
 * shared part; the test then calls WriteTaskFile and MakePanel, which builds the panel with its
 * animator, source, icon, text and list and hands them to a TaskManager. The manager gets the row
 * template by name only, and the registered function builds a row when that template is
 * instantiated. The panel pointers are null until MakePanel has run, so RowIds and PanelTriggers
 * need it first.
 */
#pragma once
// A task panel in a headless world, reading its task file from a folder of the test's own, with
// a row template whose tick mark, label, sounds and "check" animation the tests can read.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalLayout.h"
#include "game/tasks/CustomCheckbox.h"
#include "game/tasks/TaskManager.h"
#include "tests/game/economy/CountedSounds.h"
#include "tests/support/WorldTest.h"

namespace game::testing {

// The one link between the registered row and the panel: RegisterRowTemplate files the function
// under this name and MakePanel passes the same name as checklistItemPrefab.
inline constexpr const char* kRowTemplate = "TestChecklistRow";

// Three tasks as the game uses them: one with three rows, one without, one with two.
inline constexpr const char* kTaskFile = R"({"tasks": [
  {"id": 0, "icon": "TaskIconTest", "header": {"tr": "Hamur", "en": "Dough"},
   "description": {"tr": "Un ve yumurta bul", "en": "Find flour and an egg"},
   "checklist": [{"id": "un_bul", "tr": "Un bul", "en": "Find the flour"},
                 {"id": "yumurta_bul", "tr": "Yumurta bul", "en": "Find an egg"},
                 {"id": "karistir", "tr": "Karistir", "en": "Mix them"}]},
  {"id": 1, "icon": "TaskIconTest", "header": {"tr": "Ac", "en": "Roll"}, "description": {"en": "Roll the dough"}},
  {"id": 2, "icon": "NoSuchPicture", "header": {"en": "Bake"}, "description": {"en": "Light the furnace"},
   "checklist": [{"id": "odun_koy", "en": "Wood"}, {"id": "pide_yap", "en": "Pide"}]}
]})";

class TaskPanelTest : public engine::testing::WorldTest {
 protected:
  TaskPanelTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together give the folder its name, so two tests running at once do not
    // overwrite each other's task file.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("bazu-tasks-") + info->test_suite_name() + "-" + info->name());
    std::filesystem::create_directories(folder_);
    // The assets folder is a global setting, so the destructor has to set it back for the tests
    // that follow in the same process.
    engine::Resources::SetAssetsDir(folder_.string());
    engine::Resources::RegisterPicture("TaskIconTest", [] {
      // Four bytes for each of the 2 x 2 pixels make the 16 bytes.
      return engine::Picture{2, 2, std::vector<uint8_t>(16, 255)};
    });
    // Sounds() counts active voices, so the limit is set high enough that it does not cut the
    // count short.
    audio_ = &W().AddSystem<engine::AudioWorld>(engine::AudioSettings{.maxVoices = 1024});
    Make("Ears").AddComponent<engine::AudioListener>();
    RegisterRowTemplate();
  }
  ~TaskPanelTest() override {
    engine::Resources::SetAssetsDir(BAZU_ASSETS_DIR);
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The stream is a temporary, closed at the end of the statement, so the text is on disk when the
  // call returns. A second call replaces the first text.
  void WriteTaskFile(const std::string& text) { std::ofstream(folder_ / "tasks.json") << text; }

  TaskManager& MakePanel() {
    auto controller = std::make_shared<engine::AnimatorController>("TaskPanel");
    controller->AddTrigger("in");
    controller->AddTrigger("out");
    controller->AddState("Idle");
    // Held until the return, so the batch covers the wiring of the manager's fields as well as the
    // making of the objects.
    engine::WorldBatch batch(W());
    engine::SceneObject& panel = Make("TaskPanel");
    panel.AddComponent<engine::UiRect>().sizeDelta = {400, 600};
    animator_ = &panel.AddComponent<engine::Animator>(controller);
    panelSource_ = &panel.AddComponent<engine::AudioSource>();
    icon_ = &Make("Icon", &panel.GetTransform()).AddComponent<engine::Image>();
    text_ = &Make("Text", &panel.GetTransform()).AddComponent<engine::Label>();
    engine::SceneObject& list = Make("Checklist", &panel.GetTransform());
    list.AddComponent<engine::UiRect>().sizeDelta = {400, 300};
    container_ = &list.AddComponent<engine::VerticalLayout>();
    container_->spacing = 4;
    tasks_ = &panel.AddComponent<TaskManager>();
    tasks_->animator = animator_;
    tasks_->audioSource = panelSource_;
    tasks_->iconImage = icon_;
    tasks_->taskText = text_;
    tasks_->checklistContainer = container_;
    tasks_->checklistItemPrefab = kRowTemplate;
    return *tasks_;
  }

  std::vector<std::string> RowIds() const {
    std::vector<std::string> ids;
    for (const CustomCheckbox* row : tasks_->CurrentChecklistItems()) ids.push_back(row->GetID());
    return ids;
  }
  // Counts in the animator's history, so a trigger set twice gives 2 even if no state has reacted
  // to it.
  int PanelTriggers(const char* name) const {
    return animator_->History().Count(engine::AnimatorRecordKind::TriggerSet, name);
  }
  // Voices active at this moment, not sounds played so far: tests compare two readings around an
  // action.
  int Sounds() const { return audio_->ActiveVoiceCount(); }
  // The row's own animator (its "check" trigger).
  static int Checks(const CustomCheckbox& row) {
    // Needs a row whose animator sits on the same object as its checkbox, as the template builds
    // it; the pointer is used without a test for null.
    return row.Object().GetComponent<engine::Animator>()->History().Count(engine::AnimatorRecordKind::TriggerSet,
                                                                          "check");
  }
  // A row without a tick image counts as not ticked.
  static bool TickShown(const CustomCheckbox& row) { return row.tickImage && row.tickImage->Enabled(); }

  // Member initialisers run before the constructor's body, so the clip exists when
  // RegisterRowTemplate copies its pointer into the template.
  engine::AudioClipPtr rowCheckClip_ = LongClip("check");
  engine::AudioWorld* audio_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::AudioSource* panelSource_ = nullptr;
  engine::Image* icon_ = nullptr;
  engine::Label* text_ = nullptr;
  engine::VerticalLayout* container_ = nullptr;
  TaskManager* tasks_ = nullptr;

 private:
  void RegisterRowTemplate() {
    auto controller = std::make_shared<engine::AnimatorController>("ChecklistRow");
    controller->AddTrigger("check");
    controller->AddState("Idle");
    // The function keeps its own shared pointers to the controller and the clip and holds no
    // pointer to the fixture. Rows made from it share one controller but have an animator each.
    engine::Templates::Register(
        kRowTemplate, [controller, clip = rowCheckClip_](engine::World& w) -> engine::SceneObject& {
          engine::SceneObject& row = w.CreateObject("ChecklistRow");
          row.AddComponent<engine::UiRect>().sizeDelta = {400, 40};
          row.AddComponent<engine::Animator>(controller);
          auto& source = row.AddComponent<engine::AudioSource>();
          auto& tick = w.CreateObject("Tick", &row.GetTransform()).AddComponent<engine::Image>();
          // Rows start unticked, so a tick seen later comes from the checkbox.
          tick.SetEnabled(false);
          auto& label = w.CreateObject("Label", &row.GetTransform()).AddComponent<engine::Label>();
          auto& box = row.AddComponent<CustomCheckbox>();
          box.tickImage = &tick;
          box.label = &label;
          box.audioSource = &source;
          box.checkClip = clip;
          return row;
        });
  }

  std::filesystem::path folder_;
};

}  // namespace game::testing
