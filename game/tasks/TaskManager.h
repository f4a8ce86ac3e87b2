#pragma once
// The task panel that leads the player through the tutorial chain: one task at a time (icon,
// header, description) with a checklist whose rows tick themselves as the stations report
// steps. It knows nothing of the steps: callers check CurrentTaskID (and, for a tick, whether
// the row is ticked already) before they tick a row or ask for the next task.
//
// Hand-over: when the last row is ticked the panel stays 0.8 s, plays "out" and drops its rows;
// a task asked for in the meantime is queued and comes in with "in" 0.5 s after that.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/tasks/TaskData.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Label;
class VerticalLayout;
}  // namespace engine

namespace game {

class CustomCheckbox;

// A station whose step of the chain can happen while its task is not shown: before the task, or
// in the 1.3 s of a hand-over, when every guarded call is ignored. When a task opens, the panel
// asks every such station in the scene: each row whose step is done already ticks as it comes
// in, and once all rows are in, a station whose step ends the task asks for the next one.
class ITutorialStep {
 public:
  virtual ~ITutorialStep() = default;
  // Whether the step behind checklist row `checklistID` has happened in this level.
  virtual bool IsStepDone(std::string_view checklistID) const = 0;
  // The task this station would ask for now that task `taskID` is shown, or none.
  virtual std::optional<int> NextTaskAfter(int taskID) const = 0;
};

class TaskManager : public engine::Component {
 public:
  using TaskTable = std::map<int, TaskData>;
  static constexpr float kCloseDelay = 0.8f;
  static constexpr float kOpenDelay = 0.5f;
  static constexpr float kRowInterval = 0.1f;

  // The scene's panel; null when none exists (a duplicate destroys its own object).
  static TaskManager* Instance();

  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr showClip;
  engine::AudioClipPtr hideClip;
  engine::Ref<engine::Animator> animator;  // triggers "in" and "out"
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Label> taskText;
  engine::Ref<engine::VerticalLayout> checklistContainer;
  std::string checklistItemPrefab = "ChecklistRow";  // template of one row, carrying a CustomCheckbox
  std::string currentLang = "en";

  // Reads the text resource "tasks" and rebuilds the table of tasks by id (last one wins).
  void LoadTasks();
  // Shows task `index` at once, or queues it while the panel is closing.
  void ShowTask(int index);
  void HideTask();
  void TickChecklistItem(std::string_view checklistID);
  void UntickChecklistItem(std::string_view checklistID);
  // Whether the shown row at `index` is ticked; false for a row not (yet) shown.
  bool IsChecklistItemTicked(int index) const;
  // True when every shown row is ticked, and when no row is shown.
  bool AllChecklistItemsComplete() const;
  void ClearChecklist();

  int CurrentTaskID() const { return currentTaskID_; }
  // The task the panel hid last (-1 before any): a station whose step comes after its task has
  // closed by itself can still hand over to the next one.
  int LastHiddenTaskID() const { return lastHiddenTaskID_; }
  bool IsClosingTask() const { return isClosingTask_; }
  std::optional<int> QueuedTaskID() const { return queuedTaskID_; }
  // The rows shown, in checklist order.
  std::vector<CustomCheckbox*> CurrentChecklistItems() const;
  // None when the task file was missing or unreadable.
  const std::optional<TaskTable>& TaskDataDict() const { return taskDataDict_; }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;

 private:
  engine::Sequence SpawnChecklistItemsWithDelay(std::vector<ChecklistItem> items);
  engine::Sequence CloseTaskAfterDelay(float delay);
  engine::Sequence OpenQueuedTaskAfterDelay(float delay, int taskID);
  CustomCheckbox* FindRow(std::string_view checklistID) const;
  void AddRow(const ChecklistItem& item);
  void PlayOnce(const engine::AudioClipPtr& clip);
  // Ticks the row if a station's step behind it is done; once the last row is in (or with no
  // rows), asks the stations whether the shown task is over.
  void CatchUpRow(std::string_view checklistID);
  void CatchUpTaskEnd();

  std::vector<engine::Ref<CustomCheckbox>> currentChecklistItems_;
  std::optional<TaskTable> taskDataDict_;
  int currentTaskID_ = -1;
  int lastHiddenTaskID_ = -1;
  engine::SequenceHandle closeTaskCoroutine_;
  engine::SequenceHandle openTaskCoroutine_;
  engine::SequenceHandle spawnRowsCoroutine_;
  int pendingRows_ = 0;  // rows of the shown task still to come in
  std::optional<int> queuedTaskID_;
  bool isClosingTask_ = false;
};

}  // namespace game
