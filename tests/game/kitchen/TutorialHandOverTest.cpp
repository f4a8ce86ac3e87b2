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

#include "game/delivery/PickupBedTrigger.h"
#include "game/kitchen/DoughBakeTimer.h"
#include "game/kitchen/DoughRollerSequence.h"
#include "game/kitchen/FurnaceController.h"
#include "game/kitchen/PickableDough.h"
#include "game/kitchen/PideBox.h"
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

// The real stations, at their fastest: the player does the next step within the hand-over.
class FastOrderTest : public HandOverTest {
 protected:
  static constexpr const char* kStation = "TestRollerStation";
  const engine::Vec3 kOven{0, 0.5f, 5};
  const engine::Vec3 kBed{0, 1, 10};

  FastOrderTest() {
    testing::RegisterItemTemplate("TestPide", false);
    testing::RegisterItemTemplate("TestPin", false);
    engine::Templates::Register(kStation, [](engine::World& w) -> engine::SceneObject& {
      return BuildRoller(w).Object();
    });
    furnace_ = &Volume("Furnace", kOven, engine::Vec3(1.2f)).AddComponent<FurnaceController>();
    bed_ = &Volume("TruckBed", kBed, engine::Vec3(2, 1, 3)).AddComponent<PickupBedTrigger>();
  }
  static DoughRollerSequence& BuildRoller(engine::World& w) {
    engine::WorldBatch batch(w);
    engine::SceneObject& root = w.CreateObject("RollerStation");
    DoughRollerSequence& station = root.AddComponent<DoughRollerSequence>();
    station.realDough = &w.CreateObject("RolledDough", &root.GetTransform());
    station.realDough->AddComponent<PickableDough>().doughRollerReference = &station;
    station.rollerPrefab = "TestPin";
    station.rollerRespawnPoint = &root;
    station.objectToDestroy = &root;
    station.prefabNameInResources = kStation;
    return station;
  }
  // A dough baking in the lit furnace; it is done half a second later.
  void BakeSoon() {
    engine::SceneObject& dough = Body("Dough", kOven);
    dough.GetComponent<engine::RigidBody>()->SetKinematic(true);
    DoughBakeTimer& bake = dough.AddComponent<DoughBakeTimer>();
    bake.requiredBakeTime = 0.5f;
    bake.bakedBreadPrefab = "TestPide";
    furnace_->StartFire();
  }
  PideBox& OneSlotBox(const engine::Vec3& at) {
    engine::SceneObject& object = Body(PideBox::kBoxName, at, PideBox::kBoxTag, 0.4f);
    object.GetComponent<engine::RigidBody>()->SetUseGravity(false);
    PideBox& box = object.AddComponent<PideBox>();
    box.realPideSlots.emplace_back(&Make("PideModel", &object.GetTransform()));
    return box;
  }
  // Waits for the pide of the bake and puts it into `box`.
  void PackThePide(PideBox& box) {
    while (!Find("Pide")) Step();
    hand_->Pickup(*Find("Pide"));
    ASSERT_TRUE(box.CanInteract(hand_->GetCarriedObject()));
    box.Interact();
  }
  FurnaceController* furnace_ = nullptr;
  PickupBedTrigger* bed_ = nullptr;
};

TEST_F(FastOrderTest, ABoxFilledWithinTheBakesHandOverStillEndsTask3) {
  PideBox& box = OneSlotBox({4, 1, 0});
  OpenTaskWithTicked(2, {"odun_koy"});
  BakeSoon();
  PackThePide(box);  // a few frames after the bake: task 2 is still closing
  ASSERT_TRUE(box.IsFull());
  EXPECT_EQ(tasks_->CurrentTaskID(), 2);
  // Task 3 comes 1.3 s after the bake, ticks pide_koy at once and hands over to task 4.
  EXPECT_EQ(TasksOver({1.4f, 0.5f, 0.4f, 0.5f}), (std::vector<int>{3, 3, -1, 4}));
}

TEST_F(FastOrderTest, ABoxFilledAndDeliveredInTheHandOverCarriesTheTutorialOnToTask5) {
  PideBox& box = OneSlotBox(kBed);  // it waits on the truck bed
  OpenTaskWithTicked(2, {"odun_koy"});
  BakeSoon();
  PackThePide(box);
  Step(3);
  EXPECT_EQ(bed_->CurrentBoxCount(), 1) << "the full box was taken at once";
  EXPECT_EQ(TasksOver({1.4f, 1.6f}), (std::vector<int>{3, 5})) << "task 3 ticks, task 4 is over on arrival";
  EXPECT_EQ(RowIds().front(), "metal_al");
}

TEST_F(FastOrderTest, AFireLitBeforeTask2TicksOdunKoyAsTheTaskOpens) {
  OpenTask(1);
  furnace_->StartFire();
  furnace_->StopFire();  // it even went out again
  OpenTask(2);
  EXPECT_TRUE(tasks_->IsChecklistItemTicked(0));
  EXPECT_FALSE(tasks_->IsChecklistItemTicked(1));
  StepSeconds(2);
  EXPECT_EQ(tasks_->CurrentTaskID(), 2) << "the pide is still to bake";
}

TEST_F(FastOrderTest, RollingOutDuringTheMixingHandOverStillEndsTask1EvenWithTheStationRenewed) {
  DoughRollerSequence& station = BuildRoller(W());
  OpenTaskWithTicked(0, {"un_bul", "yumurta_bul"});
  tasks_->TickChecklistItem("karistir");
  tasks_->ShowTask(1);
  for (const char* carried : {"Dough", "Roller", "Roller"}) {
    while (station.RollerBusy()) Step();  // the fresh pin, a second after the first rolling
    hand_->Pickup(Make(carried));
    ASSERT_TRUE(station.CanInteract(hand_->GetCarriedObject())) << carried;
    station.Interact();
  }
  EXPECT_EQ(station.RollerStage(), 2);
  EXPECT_EQ(tasks_->CurrentTaskID(), -1) << "rolled out between task 0 and task 1";
  engine::Ref<engine::SceneObject> old(&station.Object());
  station.realDough->GetComponent<PickableDough>()->Interact();  // taken: the station is renewed
  Step(2);
  ASSERT_EQ(Objects("RollerStation"), 1);
  EXPECT_FALSE(old);
  EXPECT_EQ(tasks_->CurrentTaskID(), -1) << "still between task 0 and task 1";
  StepSeconds(0.5f);
  EXPECT_EQ(tasks_->CurrentTaskID(), 2) << "task 1 opened and was over at once";
}

}  // namespace
}  // namespace game
