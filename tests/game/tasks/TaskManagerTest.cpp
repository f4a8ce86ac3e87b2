/*
 * Tests the task panel from looking up a task by id to handing over from a finished task to the
 * next. A test writes the task file, builds the panel and calls ShowTask, then reads the texts,
 * rows, animation triggers and sounds. Rows come in one after another, and once the last of them
 * is ticked the panel closes after a wait of 0.8 s. A task requested during that wait is queued
 * and opens half a second after the close, while a request made with rows still unticked replaces
 * the task at once.
 */
#include <gtest/gtest.h>

#include "tests/game/tasks/TaskPanelFixture.h"

namespace game {
namespace {

using testing::TaskPanelTest;

struct LookupCase {
  const char* name;
  const char* file;  // nullptr: no task file at all
  int show;
  // The header, a line break and the description, so a task without a description ends in the line
  // break.
  const char* text;  // nullptr: the lookup fails
  std::vector<std::string> rows;
  // Must be set where text is null, because the failing branch searches the log for it.
  const char* error;  // part of the error line
};

TEST_F(TaskPanelTest, TasksAreFoundByIdAsTheFileDefinesThem) {
  const LookupCase cases[] = {
      {"the later of two tasks with one id wins",
       R"({"tasks": [{"id": 3, "header": {"en": "First"}}, {"id": 3, "header": {"en": "Second"}}]})",
       3,
       "Second\n",
       {},
       nullptr},
      {"file order does not matter",
       R"({"tasks": [{"id": 7, "header": {"en": "Dig"}}, {"id": 0, "header": {"en": "Dough"},
                     "checklist": [{"id": "un_bul", "en": "Flour"}]}]})",
       0,
       "Dough\n",
       {"un_bul"},
       nullptr},
      {"absent members leave empty texts", R"({"tasks": [{"id": 5}]})", 5, "\n", {}, nullptr},
      {"only the exact key tr gives Turkish",
       R"({"tasks": [{"id": 1, "header": {"tr": "Ac", "en": "Roll"}, "description": {"tr": "Hamuru ac", "en": "It"}}]})",
       1,
       "Roll\nIt",
       {},
       nullptr},
      {"an id the file lacks", R"({"tasks": [{"id": 0}]})", 4, nullptr, {}, "Task 4 is not in the task list"},
      {"no task file", nullptr, 0, nullptr, {}, "Tasks JSON not found in Resources!"},
      {"malformed JSON", R"({"tasks": [{"id": 0,)", 0, nullptr, {}, "Tasks JSON could not be read"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removal is put off until a flush. The old panel has to be gone before MakePanel, so that the
    // new one can be the Instance() asserted below.
    W().FlushDestroyed();
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "TaskPanel") W().Destroy(*root);
    W().FlushDestroyed();
    // The case without a task file writes none, and would otherwise find the one left by the case
    // before.
    std::filesystem::remove(std::filesystem::path(engine::Resources::AssetsDir()) / "tasks.json");
    if (c.file) WriteTaskFile(c.file);
    // Cleared before the panel is made, so an error counts whether it comes at creation or at
    // ShowTask.
    log_.Clear();
    TaskManager& panel = MakePanel();
    ASSERT_EQ(TaskManager::Instance(), &panel);
    // A marker: a failed lookup must leave the panel's text as it was, neither emptied nor
    // replaced.
    text_->text = "untouched";
    panel.ShowTask(c.show);
    EXPECT_EQ(panel.CurrentTaskID(), c.show) << "the id is taken even when the lookup fails";
    if (c.text) {
      EXPECT_EQ(text_->text, c.text);
      EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
    } else {
      EXPECT_EQ(text_->text, "untouched");
      EXPECT_EQ(PanelTriggers("in"), 0);
      EXPECT_TRUE(log_.Contains(c.error, engine::LogLevel::Error)) << c.error;
    }
    // Long enough for late rows to come in, so a row too many would show up as well as one too
    // few.
    StepSeconds(0.5f);
    EXPECT_EQ(RowIds(), c.rows);
  }
}

TEST_F(TaskPanelTest, ShowingATaskSetsIconTextAndAddsRowsOneTenthApart) {
  WriteTaskFile(testing::kTaskFile);
  MakePanel();
  // Stopped first, so that the one sound counted below is the show sound.
  panelSource_->Stop();
  tasks_->showClip = testing::LongClip("show");
  Step();
  tasks_->ShowTask(0);
  EXPECT_EQ(icon_->picture, "TaskIconTest");
  EXPECT_EQ(text_->text, "Dough\nFind flour and an egg");
  EXPECT_EQ(PanelTriggers("in"), 1);
  ASSERT_EQ(RowIds(), (std::vector<std::string>{"un_bul"})) << "the first row comes in the same frame";
  EXPECT_EQ(tasks_->CurrentChecklistItems()[0]->label->text, "Find the flour");
  EXPECT_FALSE(TickShown(*tasks_->CurrentChecklistItems()[0]));
  // The rows are due at 0, 0.1 and 0.2 s, so each of these waits brings exactly one more.
  StepSeconds(0.1f);
  EXPECT_EQ(RowIds().size(), 2u);
  StepSeconds(0.1f);
  ASSERT_EQ(RowIds(), (std::vector<std::string>{"un_bul", "yumurta_bul", "karistir"}));
  const auto rows = tasks_->CurrentChecklistItems();
  const float y0 = rows[0]->Object().GetComponent<engine::UiRect>()->anchoredPosition.y;
  const float y1 = rows[1]->Object().GetComponent<engine::UiRect>()->anchoredPosition.y;
  EXPECT_FLOAT_EQ(y1 - y0, 44.0f) << "rows are stacked by the container as they come";
  EXPECT_EQ(Sounds(), 1) << "the show sound";

  // Task 0 has unticked rows, so this request does not wait for a close.
  tasks_->ShowTask(2);
  EXPECT_EQ(icon_->picture, "") << "an icon with no picture leaves the icon empty";
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"odun_koy"})) << "the old rows go at once";
  StepSeconds(0.5f);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"odun_koy", "pide_yap"})) << "no row of the old task comes late";
}

// Begins each test with task 0 open and its three rows in. The third row comes at 0.2 s, so the
// wait of 0.3 s is past it; ticking earlier would not finish the task, since rows still to come
// keep it open.
class TaskHandOverTest : public TaskPanelTest {
 protected:
  TaskHandOverTest() {
    WriteTaskFile(testing::kTaskFile);
    MakePanel();
    tasks_->ShowTask(0);
    StepSeconds(0.3f);
  }
  void TickAll() {
    for (const char* id : {"un_bul", "yumurta_bul", "karistir"}) tasks_->TickChecklistItem(id);
  }
};

TEST_F(TaskHandOverTest, TheLastTickClosesAfterPointEightAndTheNextOpensHalfASecondLater) {
  TickAll();
  tasks_->ShowTask(1);
  EXPECT_TRUE(tasks_->IsClosingTask());
  EXPECT_EQ(tasks_->QueuedTaskID(), 1);
  // A queued task does not become the current one until it opens, unlike a request that is carried
  // out at once.
  EXPECT_EQ(tasks_->CurrentTaskID(), 0);
  // At 60 steps a second, 46 and 50 steps lie on both sides of the close at 0.8 s, and 76 and 80
  // on both sides of the opening at 0.8 + 0.5 = 1.3 s.
  Step(46);  // 0.77 s
  EXPECT_EQ(tasks_->CurrentTaskID(), 0);
  EXPECT_EQ(RowIds().size(), 3u) << "the ticked rows stay on show";
  EXPECT_EQ(PanelTriggers("out"), 0);
  Step(4);  // 0.83 s
  EXPECT_EQ(PanelTriggers("out"), 1);
  EXPECT_EQ(tasks_->CurrentTaskID(), -1);
  EXPECT_TRUE(RowIds().empty());
  // Closing ends when the panel hides. For the next half second there is neither a current task
  // nor a close under way, only the queued request.
  EXPECT_FALSE(tasks_->IsClosingTask());
  Step(26);  // 1.27 s
  EXPECT_EQ(tasks_->CurrentTaskID(), -1);
  EXPECT_EQ(PanelTriggers("in"), 1);
  Step(4);  // 1.33 s
  EXPECT_EQ(tasks_->CurrentTaskID(), 1);
  EXPECT_EQ(PanelTriggers("in"), 2);
  EXPECT_EQ(text_->text, "Roll\nRoll the dough");
  EXPECT_FALSE(tasks_->QueuedTaskID());
}

TEST_F(TaskHandOverTest, OfTwoRequestsWhileClosingOnlyTheSecondOpens) {
  TickAll();
  tasks_->ShowTask(1);
  StepSeconds(0.3f);
  // Takes the place of the queued task 1 without restarting the wait. A restart would open task 2
  // at 0.3 + 0.8 + 0.5 = 1.6 s, later than the 1.5 s at which it is checked.
  tasks_->ShowTask(2);
  StepSeconds(1.2f);
  EXPECT_EQ(tasks_->CurrentTaskID(), 2);
  // One opening for task 0 and one for task 2, so task 1 never came up in between.
  EXPECT_EQ(PanelTriggers("in"), 2);
  StepSeconds(1.0f);
  EXPECT_EQ(tasks_->CurrentTaskID(), 2);
}

TEST_F(TaskHandOverTest, ATickWhileClosingRestartsTheWait) {
  TickAll();
  StepSeconds(0.5f);
  // The row is ticked already, yet the wait begins anew: the close moves from 0.8 s to 0.5 + 0.8 =
  // 1.3 s, between the checks at 1.1 and 1.35 s.
  tasks_->TickChecklistItem("karistir");
  StepSeconds(0.6f);
  EXPECT_EQ(tasks_->CurrentTaskID(), 0) << "1.1 s after the first tick, 0.6 s after the second";
  StepSeconds(0.25f);
  EXPECT_EQ(tasks_->CurrentTaskID(), -1);
}

TEST_F(TaskHandOverTest, ATaskWithUntickedRowsIsReplacedAtOnce) {
  // One ticked row of three starts no close, so the request below has nothing to wait for.
  tasks_->TickChecklistItem("un_bul");
  tasks_->ShowTask(2);
  EXPECT_FALSE(tasks_->IsClosingTask());
  EXPECT_EQ(tasks_->CurrentTaskID(), 2);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"odun_koy"}));
}

TEST_F(TaskPanelTest, ATaskWithoutRowsClosesOnAnyTick) {
  WriteTaskFile(testing::kTaskFile);
  MakePanel();
  tasks_->ShowTask(1);
  StepSeconds(0.5f);
  EXPECT_TRUE(RowIds().empty());
  // With no rows there is nothing left to tick, which counts as complete.
  EXPECT_TRUE(tasks_->AllChecklistItemsComplete());
  // The id matches no row, but the tick still looks at whether the task is complete, and that
  // starts the close.
  tasks_->TickChecklistItem("no_such_row");
  EXPECT_TRUE(tasks_->IsClosingTask());
  StepSeconds(0.85f);
  EXPECT_EQ(tasks_->CurrentTaskID(), -1);
  EXPECT_EQ(PanelTriggers("out"), 1);
}

TEST_F(TaskPanelTest, RowsTickByIdAndAreReadByPosition) {
  WriteTaskFile(testing::kTaskFile);
  MakePanel();
  tasks_->ShowTask(0);
  StepSeconds(0.3f);
  const auto rows = tasks_->CurrentChecklistItems();
  // Taken after the task is shown, so that only the sounds of the ticks are counted.
  const int soundsBefore = Sounds();

  tasks_->TickChecklistItem("yumurta_bul");
  EXPECT_FALSE(tasks_->IsChecklistItemTicked(0));
  EXPECT_TRUE(tasks_->IsChecklistItemTicked(1));
  EXPECT_TRUE(TickShown(*rows[1]));
  EXPECT_FALSE(TickShown(*rows[0]));
  tasks_->TickChecklistItem("yumurta_bul");  // callers guard against this; the row ticks again
  Step();
  EXPECT_EQ(Checks(*rows[1]), 2);
  EXPECT_EQ(Sounds() - soundsBefore, 2);
  // Positions outside the list, including 3 just past the last row, read as unticked.
  for (const int position : {-1, 3, 42}) EXPECT_FALSE(tasks_->IsChecklistItemTicked(position)) << position;
  // Two ticks on the same row finish one row, not two.
  EXPECT_FALSE(tasks_->IsClosingTask());

  tasks_->UntickChecklistItem("yumurta_bul");
  EXPECT_FALSE(tasks_->IsChecklistItemTicked(1));
  EXPECT_FALSE(TickShown(*rows[1]));
  EXPECT_EQ(Checks(*rows[1]), 3) << "unticking plays the same motion";
  // All three rows have been ticked at some time by now, but completion goes by their present
  // state.
  tasks_->TickChecklistItem("un_bul");
  tasks_->TickChecklistItem("karistir");
  EXPECT_FALSE(tasks_->IsClosingTask()) << "row 1 is unticked again";
  EXPECT_FALSE(tasks_->AllChecklistItemsComplete());
}

TEST_F(TaskPanelTest, RowsStillComingInKeepATaskOpen) {
  WriteTaskFile(testing::kTaskFile);
  MakePanel();
  tasks_->ShowTask(2);
  // Only the first row is in at this moment. If the panel looked just at the rows on show, it
  // would take the task as complete and close it.
  tasks_->TickChecklistItem("odun_koy");
  EXPECT_TRUE(tasks_->IsChecklistItemTicked(0));
  EXPECT_FALSE(tasks_->IsChecklistItemTicked(1)) << "not shown yet";
  EXPECT_FALSE(tasks_->IsClosingTask());
  // Longer than the 0.8 s wait, so a close begun by mistake would have run by now.
  StepSeconds(1.0f);
  EXPECT_EQ(tasks_->CurrentTaskID(), 2);
  tasks_->TickChecklistItem("pide_yap");
  EXPECT_TRUE(tasks_->IsClosingTask());
}

TEST_F(TaskPanelTest, HidingClearsTheIdAtOnceButAPendingCloseStillRuns) {
  WriteTaskFile(testing::kTaskFile);
  MakePanel();
  tasks_->ShowTask(1);
  // Task 1 has no rows, so any tick starts the wait that HideTask then finds under way.
  tasks_->TickChecklistItem("anything");
  tasks_->HideTask();
  EXPECT_EQ(tasks_->CurrentTaskID(), -1);
  EXPECT_EQ(PanelTriggers("out"), 1);
  StepSeconds(0.85f);
  EXPECT_EQ(PanelTriggers("out"), 2) << "the close that was under way hides again";
}

TEST_F(TaskPanelTest, TheReportListsRowsWithTheirTicks) {
  WriteTaskFile(testing::kTaskFile);
  MakePanel();
  tasks_->ShowTask(2);
  // The second row comes at 0.1 s and has to be in before it can be ticked.
  StepSeconds(0.2f);
  tasks_->TickChecklistItem("pide_yap");
  engine::ReportFields fields;
  tasks_->Report(fields);
  // A reference into fields, which must outlive the checks below.
  const auto& f = fields.Fields().fields;
  // The first three fields are fixed in order: the id, the rows and the closing flag. More may
  // follow without breaking the test.
  ASSERT_GE(f.size(), 3u);
  EXPECT_EQ(f[0].first, "currentTaskID");
  // std::get throws when the value holds another type, so these checks pin the types as well as
  // the values.
  EXPECT_EQ(std::get<long long>(f[0].second.value), 2);
  const auto& rows = std::get<engine::ReportList>(f[1].second.value);
  ASSERT_EQ(rows.size(), 2u);
  // In each row's object the id comes first and the tick second.
  const auto& second = std::get<engine::ReportObject>(rows[1].value).fields;
  EXPECT_EQ(std::get<std::string>(second[0].second.value), "pide_yap");
  EXPECT_TRUE(std::get<bool>(second[1].second.value));
  EXPECT_EQ(f[2].first, "closing");
  // The first row is still unticked, so the tick above started no close.
  EXPECT_FALSE(std::get<bool>(f[2].second.value));
}

}  // namespace
}  // namespace game
