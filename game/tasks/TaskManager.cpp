/*
 * Runs the task panel as a chain of timed sequences. LoadTasks fills a table of tasks by id;
 * ShowTask looks a record up, fills the panel and starts a sequence that adds the rows one by one.
 * A tick that completes the list starts the closing sequence, which hides the panel and then opens
 * whatever was queued meanwhile. Two shared fields keep these from colliding: pendingRows_ holds
 * back completion while rows are arriving, and isClosingTask_ turns a ShowTask call into a queue
 * request.
 */
#include "game/tasks/TaskManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayout.h"
#include "game/tasks/CustomCheckbox.h"

namespace game {

TaskManager* TaskManager::Instance() { return engine::SingleInstance<TaskManager>::Get(); }

void TaskManager::OnCreate() {
  if (!engine::SingleInstance<TaskManager>::Claim(*this)) GetWorld().Destroy(Object());
  LoadTasks();
}

void TaskManager::LoadTasks() {
  const std::optional<std::string> text = engine::Resources::LoadText("tasks");
  if (!text) {
    engine::Log::Error("Tasks JSON not found in Resources!");
    return;
  }
  std::string error;
  std::optional<TaskDataList> list = TaskDataList::Parse(*text, &error, engine::Resources::AssetPath("tasks"));
  if (!list) {
    engine::Log::Error(engine::Str("Tasks JSON could not be read: ", error));
    return;
  }
  // Reached only after a successful read, so a failed reload keeps the earlier table and a failed
  // first load leaves it unset.
  taskDataDict_.emplace();
  for (TaskData& task : list->tasks) (*taskDataDict_)[task.id] = std::move(task);
}

void TaskManager::ShowTask(int index) {
  if (isClosingTask_) {
    // Drops a delayed opening still waiting from an earlier hand-over, so that it cannot compete
    // with this request. The queue holds a single number: asking for 4 and then 5 leaves 5.
    openTaskCoroutine_.Stop();
    queuedTaskID_ = index;
    return;
  }
  currentTaskID_ = index;
  const TaskData* task = nullptr;
  if (taskDataDict_)
    if (auto it = taskDataDict_->find(index); it != taskDataDict_->end()) task = &it->second;
  if (!task) {
    engine::Log::Error(engine::Str("Task ", index, " is not in the task list; the panel is left as it was"));
    return;
  }
  if (iconImage) {
    const bool known = !task->icon.empty() && !engine::Resources::LoadPicture(task->icon).Empty();
    iconImage->picture = known ? task->icon : std::string();
  }
  if (taskText) taskText->SetText(task->header.Item(currentLang) + "\n" + task->description.Item(currentLang));
  if (animator) animator->SetTrigger("in");
  PlayOnce(showClip);
  // Must come before the rows are counted: it stops the previous task's row sequence and sets
  // pendingRows_ to 0.
  ClearChecklist();
  if (!task->checklist.empty()) {
    pendingRows_ = static_cast<int>(task->checklist.size());
    spawnRowsCoroutine_ = StartSequence(SpawnChecklistItemsWithDelay(task->checklist));
  } else {
    CatchUpTaskEnd();
  }
}

// Takes the items by value so that the sequence owns its copy across the waits, even if LoadTasks
// rebuilds the table meanwhile.
engine::Sequence TaskManager::SpawnChecklistItemsWithDelay(std::vector<ChecklistItem> items) {
  for (const ChecklistItem& item : items) {
    AddRow(item);
    // Counted down before the catch-up, because completion is refused while rows are pending. With
    // three rows the catch-ups see 2, 1 and 0, so a last row that ticks as it comes in can still
    // start the close.
    --pendingRows_;
    CatchUpRow(item.id);
    if (pendingRows_ == 0) CatchUpTaskEnd();
    co_await engine::Wait(kRowInterval);
  }
}

void TaskManager::AddRow(const ChecklistItem& item) {
  engine::World& world = GetWorld();
  engine::SceneObject* row = nullptr;
  if (checklistContainer) {
    engine::Transform& parent = checklistContainer->GetTransform();
    row = world.Instantiate(checklistItemPrefab, parent.Position(), parent.Rotation(), &parent);
  } else {
    engine::Log::Warning(engine::Str("task panel on \"", Object().Name(), "\" has no checklist container"));
    row = world.Instantiate(checklistItemPrefab);
  }
  // A row that cannot be built is left out, but the caller still counts it down, so pendingRows_
  // reaches 0 all the same.
  if (!row) return;
  CustomCheckbox* box = row->GetComponent<CustomCheckbox>();
  if (!box) {
    engine::Log::Warning(engine::Str("checklist row template \"", checklistItemPrefab, "\" has no CustomCheckbox"));
    world.Destroy(*row);
    return;
  }
  box->Setup(item.id, item.Item(currentLang));
  currentChecklistItems_.emplace_back(box);
  if (checklistContainer) checklistContainer->RebuildNow();
}

void TaskManager::HideTask() {
  if (animator) animator->SetTrigger("out");
  PlayOnce(hideClip);
  ClearChecklist();
  // A second hide finds -1 here and must not overwrite the number of the task that was really
  // hidden last.
  if (currentTaskID_ != -1) lastHiddenTaskID_ = currentTaskID_;
  currentTaskID_ = -1;
}

void TaskManager::ClearChecklist() {
  // Rows still to come belong to the task being cleared: they must not land on the next one.
  spawnRowsCoroutine_.Stop();
  pendingRows_ = 0;
  for (const engine::Ref<CustomCheckbox>& row : currentChecklistItems_)
    if (row) GetWorld().Destroy(row->Object());
  currentChecklistItems_.clear();
}

CustomCheckbox* TaskManager::FindRow(std::string_view checklistID) const {
  for (const engine::Ref<CustomCheckbox>& row : currentChecklistItems_)
    if (row && row->GetID() == checklistID) return row.Get();
  return nullptr;
}

void TaskManager::TickChecklistItem(std::string_view checklistID) {
  if (CustomCheckbox* row = FindRow(checklistID)) row->Tick();
  if (AllChecklistItemsComplete()) {
    // A further tick on a complete list replaces the running close, so the 0.8 s count from the
    // latest tick and two closes never overlap.
    closeTaskCoroutine_.Stop();
    closeTaskCoroutine_ = StartSequence(CloseTaskAfterDelay(kCloseDelay));
  }
}

void TaskManager::UntickChecklistItem(std::string_view checklistID) {
  if (CustomCheckbox* row = FindRow(checklistID)) row->Untick();
}

bool TaskManager::IsChecklistItemTicked(int index) const {
  if (index < 0 || index >= static_cast<int>(currentChecklistItems_.size())) return false;
  const engine::Ref<CustomCheckbox>& row = currentChecklistItems_[static_cast<size_t>(index)];
  return row && row->IsChecked();
}

bool TaskManager::AllChecklistItemsComplete() const {
  // A row not shown yet is not ticked: a task does not close while its rows are still coming in.
  if (pendingRows_ > 0) return false;
  for (const engine::Ref<CustomCheckbox>& row : currentChecklistItems_)
    if (row && !row->IsChecked()) return false;
  return true;
}

engine::Sequence TaskManager::CloseTaskAfterDelay(float delay) {
  // Stays raised until HideTask is done, so a task asked for during the wait is queued instead of
  // being wiped by that hide.
  isClosingTask_ = true;
  co_await engine::Wait(delay);
  HideTask();
  isClosingTask_ = false;
  if (queuedTaskID_) {
    const int taskID = *queuedTaskID_;
    // Emptied before the second wait; the number travels on as an argument, and a later close does
    // not open the same task again.
    queuedTaskID_.reset();
    openTaskCoroutine_ = StartSequence(OpenQueuedTaskAfterDelay(kOpenDelay, taskID));
  }
}

engine::Sequence TaskManager::OpenQueuedTaskAfterDelay(float delay, int taskID) {
  co_await engine::Wait(delay);
  ShowTask(taskID);
}

void TaskManager::CatchUpRow(std::string_view checklistID) {
  const CustomCheckbox* row = FindRow(checklistID);
  if (!row || row->IsChecked()) return;
  for (const ITutorialStep* step : GetWorld().FindObjectsOfType<ITutorialStep>()) {
    if (step->IsStepDone(checklistID)) {
      TickChecklistItem(checklistID);
      // One station's answer is enough; another tick would replay the sound and restart a close.
      return;
    }
  }
}

// The first station with an answer wins, and the loop ends there because ShowTask may already have
// changed the current task. A task without rows comes straight back here through ShowTask, so if
// tasks 2 and 3 have none and both are over, one call passes through both.
void TaskManager::CatchUpTaskEnd() {
  const int shown = currentTaskID_;
  for (const ITutorialStep* step : GetWorld().FindObjectsOfType<ITutorialStep>()) {
    if (const std::optional<int> next = step->NextTaskAfter(shown)) {
      ShowTask(*next);
      return;
    }
  }
}

// Skips rows whose reference is empty, so a position here can differ from the index
// IsChecklistItemTicked takes.
std::vector<CustomCheckbox*> TaskManager::CurrentChecklistItems() const {
  std::vector<CustomCheckbox*> rows;
  for (const engine::Ref<CustomCheckbox>& row : currentChecklistItems_)
    if (row) rows.push_back(row.Get());
  return rows;
}

void TaskManager::PlayOnce(const engine::AudioClipPtr& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void TaskManager::Report(engine::ReportFields& fields) const {
  fields.Set("currentTaskID", currentTaskID_);
  engine::ReportList rows;
  for (const CustomCheckbox* row : CurrentChecklistItems()) {
    engine::ReportObject entry;
    entry.fields.emplace_back("id", engine::ReportValue{row->GetID()});
    entry.fields.emplace_back("ticked", engine::ReportValue{row->IsChecked()});
    rows.push_back(engine::ReportValue{std::move(entry)});
  }
  fields.Set("rows", engine::ReportValue{std::move(rows)});
  fields.Set("closing", isClosingTask_);
  if (queuedTaskID_)
    fields.Set("queuedTaskID", *queuedTaskID_);
  else
    fields.SetNull("queuedTaskID");
  fields.Set("text", taskText ? std::string_view(taskText->text) : std::string_view());
}

}  // namespace game
