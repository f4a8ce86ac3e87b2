// The tutorial never stalls: a step finished while its task is not shown (before it, or in the
// 1.3 s of a hand-over, when every guarded call is ignored) ticks its row as soon as the task
// opens, and a step that ends a task then asks for the next one.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

// A station whose steps are done as the test says.
class DoneSteps : public engine::Component, public ITutorialStep {
 public:
  std::set<std::string, std::less<>> rows;
  std::map<int, int> next;  // task shown -> task asked for
  bool IsStepDone(std::string_view checklistID) const override { return rows.find(checklistID) != rows.end(); }
  std::optional<int> NextTaskAfter(int taskID) const override {
    auto it = next.find(taskID);
    return it == next.end() ? std::nullopt : std::optional<int>(it->second);
  }
};

class HandOverTest : public testing::KitchenTest {
 protected:
  std::vector<bool> Ticked() const {
    std::vector<bool> ticked;
    for (const CustomCheckbox* row : tasks_->CurrentChecklistItems()) ticked.push_back(row->IsChecked());
    return ticked;
  }
  // The task shown after each of the given waits.
  std::vector<int> TasksOver(std::initializer_list<float> waits) {
    std::vector<int> shown;
    for (float wait : waits) {
      StepSeconds(wait);
      shown.push_back(tasks_->CurrentTaskID());
    }
    return shown;
  }
};

struct CatchUpCase {
  const char* what;
  int task;
  std::set<std::string, std::less<>> done;
  std::map<int, int> next;
  int shown;                 // once its rows are all in
  std::vector<bool> ticked;  // the rows of that task
  int taskAfter;             // 1.5 s later
};

TEST_F(HandOverTest, AnOpeningTaskTicksTheRowsWhoseStepsAreDoneAndMovesOnWhenItsEndIsDone) {
  const CatchUpCase cases[] = {
      {"nothing done yet", 2, {}, {}, 2, {false, false}, 2},
      {"the first row done", 2, {"odun_koy"}, {}, 2, {true, false}, 2},
      {"the whole task done: it closes and the next comes", 2, {"odun_koy", "pide_yap"}, {{2, 3}}, 2, {true, true}, 3},
      {"the end done with a row open: the next replaces it at once", 2, {"pide_yap"}, {{2, 3}}, 3, {false}, 3},
      {"a row of another task", 3, {"odun_koy"}, {{2, 3}}, 3, {false}, 3},
      {"a task without rows whose end is done", 1, {}, {{1, 2}}, 2, {false, false}, 2},
  };
  for (const CatchUpCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "TaskPanel" || root->Name() == "Station") W().Destroy(*root);
    W().FlushDestroyed();
    MakePanel();
    DoneSteps& station = Make("Station").AddComponent<DoneSteps>();
    station.rows = c.done;
    station.next = c.next;
    tasks_->ShowTask(c.task);
    StepSeconds(0.25f);
    EXPECT_EQ(tasks_->CurrentTaskID(), c.shown);
    EXPECT_EQ(Ticked(), c.ticked);
    StepSeconds(1.5f);
    EXPECT_EQ(tasks_->CurrentTaskID(), c.taskAfter);
  }
}

TEST_F(HandOverTest, AStepFinishedDuringTheHandOverIsNotLost) {
  DoneSteps& station = Make("Station").AddComponent<DoneSteps>();
  OpenTaskWithTicked(0, {"un_bul", "yumurta_bul"});
  tasks_->TickChecklistItem("karistir");
  tasks_->ShowTask(1);
  StepSeconds(0.5f);
  EXPECT_EQ(tasks_->CurrentTaskID(), 0) << "still closing";
  station.next[1] = 2;  // the rolling is done while task 0 closes
  EXPECT_EQ(TasksOver({0.5f, 0.4f}), (std::vector<int>{-1, 2})) << "task 1 opens and hands straight on";
  StepSeconds(0.2f);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"odun_koy", "pide_yap"}));
}

}  // namespace
}  // namespace game
