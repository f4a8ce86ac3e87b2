// What the wallet and the task panel cost: a frame while the money counter runs (it must not
// allocate per frame), a full task hand-over, and drawing the task icons at start-up.
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalLayout.h"
#include "game/economy/MoneyController.h"
#include "game/tasks/CustomCheckbox.h"
#include "content/pictures/TaskIcons.h"
#include "game/tasks/TaskManager.h"

namespace {

// The settings here are static, shared by the benchmarks of one process, so the two that build a
// World call this first; otherwise the second would start with the clock the first left behind.
void Quiet() {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Prefs::UseMemoryOnly();
  engine::Time::Reset();
  engine::Time::SetTimeScale(1.0f);
}

void BM_MoneyCounterFrame(benchmark::State& state) {
  Quiet();
  engine::World world;
  engine::SceneObject& counter = world.CreateObject("MoneyCounter");
  counter.AddComponent<engine::UiRect>();
  auto& wallet = world.CreateObject("Wallet").AddComponent<game::MoneyController>();
  wallet.moneyText = &counter.AddComponent<engine::Label>();
  // The target still fits a signed 32-bit int, whose largest value is 2,147,483,647.
  wallet.UpdateMoney(2000000000);  // counts for the whole run
  // Ten frames run untimed and uncounted, so what the counter allocates when it first starts does
  // not show up as a per-frame cost.
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
  long long allocations = 0;
  for (auto _ : state) {
    allocations += AllocationsOf([&] { world.Frame(1.0f / 60.0f); });
  }
  ReportAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_MoneyCounterFrame);

void BM_TaskHandOver(benchmark::State& state) {
  Quiet();
  engine::Resources::SetAssetsDir(BAZU_ASSETS_DIR);
  // The name must match checklistItemPrefab below, as the task manager is given its row by name
  // and not by pointer.
  engine::Templates::Register("BenchChecklistRow", [](engine::World& w) -> engine::SceneObject& {
    engine::SceneObject& row = w.CreateObject("ChecklistRow");
    row.AddComponent<engine::UiRect>().sizeDelta = {400, 40};
    // The right side of an assignment is evaluated first, so the row gets its Label before its
    // CustomCheckbox.
    row.AddComponent<game::CustomCheckbox>().label = &row.AddComponent<engine::Label>();
    return row;
  });
  engine::World world;
  engine::SceneObject& panel = world.CreateObject("TaskPanel");
  engine::SceneObject& list = world.CreateObject("Checklist", &panel.GetTransform());
  list.AddComponent<engine::UiRect>();
  auto& layout = list.AddComponent<engine::VerticalLayout>();
  auto& tasks = panel.AddComponent<game::TaskManager>();
  tasks.checklistContainer = &layout;
  tasks.checklistItemPrefab = "BenchChecklistRow";
  tasks.taskText = &panel.AddComponent<engine::Label>();
  // The world and panel are shared by the iterations, so each has to end with the task hidden for
  // the next ShowTask(0) to start from a closed panel.
  for (auto _ : state) {
    tasks.ShowTask(0);
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
    for (const char* id : {"un_bul", "yumurta_bul", "karistir"}) tasks.TickChecklistItem(id);
    // Task 1 is asked for with no frame run since the ticks, so its opening has to wait for task 0
    // to close. The 90 frames after it, 1.5 s, must cover both; the check below catches a
    // hand-over that has not arrived by then.
    tasks.ShowTask(1);
    for (int i = 0; i < 90; ++i) world.Frame(1.0f / 60.0f);
    if (tasks.CurrentTaskID() != 1) state.SkipWithError("the hand-over did not reach task 1");
    tasks.HideTask();
    world.Frame(1.0f / 60.0f);
  }
  // 30 + 90 + 1 frames; change the text along with the loops.
  state.SetLabel("121 frames: show, 3 rows, ticks, close, queued open");
}
BENCHMARK(BM_TaskHandOver)->Unit(benchmark::kMicrosecond);

void BM_DrawTaskIcons(benchmark::State& state) {
  const char* names[] = {"TaskIconDough", "TaskIconRoller",  "TaskIconFurnace",  "TaskIconBox",
                         "TaskIconTruck", "TaskIconCircuit", "TaskIconDetector", "TaskIconShovel"};
  for (auto _ : state)
    for (const char* name : names) benchmark::DoNotOptimize(content::DrawTaskIcon(name));
  // The 8 is the length of names and must follow it, or the rate per icon is wrong.
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_DrawTaskIcons)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
