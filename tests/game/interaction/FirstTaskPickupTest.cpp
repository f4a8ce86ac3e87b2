// Picking up flour or an egg while the first task is shown ticks its first two rows, once.
#include <gtest/gtest.h>

#include <vector>

#include "game/interaction/PickupSystem.h"
#include "tests/game/tasks/TaskPanelFixture.h"

namespace game {
namespace {

// Joins a hand to the task panel of the base fixture. Picking up is called directly on the hand,
// so no view or button takes part.
class FirstTaskPickupTest : public testing::TaskPanelTest {
 protected:
  FirstTaskPickupTest() {
    WriteTaskFile(testing::kTaskFile);
    engine::SceneObject& hand = Make("Hand");
    hand_ = &hand.AddComponent<PickupSystem>();
    hand_->holdPoint = &Make("HoldPoint");
  }
  // Gives one count per row shown, in panel order, so comparing the vectors also checks the number
  // of rows; with no task it is empty.
  std::vector<int> ChecksPerRow() const {
    std::vector<int> checks;
    for (const CustomCheckbox* row : tasks_->CurrentChecklistItems()) checks.push_back(Checks(*row));
    return checks;
  }

  PickupSystem* hand_ = nullptr;
};

struct TickCase {
  const char* what;
  int task;  // -1: no task shown
  std::vector<const char*> ticked;
  std::vector<const char*> picks;
  std::vector<int> checks;  // "check" animations per shown row, in order
};

TEST_F(FirstTaskPickupTest, FlourAndAnEggTickTheFirstTasksRowsOnce) {
  // Where a row is ticked beforehand, that tick plays the one animation and the egg adds none,
  // giving {0, 1, 0} and not {0, 2, 0}.
  const TickCase cases[] = {
      {"flour during the first task", 0, {}, {"Flour"}, {1, 0, 0}},
      {"flour picked up twice", 0, {}, {"Flour", "Flour"}, {1, 0, 0}},
      {"an egg, then flour", 0, {}, {"Egg", "Flour"}, {1, 1, 0}},
      {"an egg whose row is ticked already", 0, {"yumurta_bul"}, {"Egg"}, {0, 1, 0}},
      {"names must match exactly", 0, {}, {"flour", "BrokenEgg", "Flour (1)", "Eggs"}, {0, 0, 0}},
      {"during another task", 2, {}, {"Flour", "Egg"}, {0, 0}},
      {"with no task shown", -1, {}, {"Flour", "Egg"}, {}},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The hand lets go first, so it does not hold an object that is about to be destroyed.
    hand_->ForceDrop();
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "TaskPanel" || root->Name() == "Flour" || root->Name() == "Egg") W().Destroy(*root);
    // Completes the removals before MakePanel, so the old panel and items are gone when the new
    // ones arrive.
    W().FlushDestroyed();
    MakePanel();
    if (c.task >= 0) tasks_->ShowTask(c.task);
    StepSeconds(0.5f);  // every row is in
    for (const char* id : c.ticked) tasks_->TickChecklistItem(id);

    for (const char* name : c.picks) hand_->Pickup(Make(name));
    EXPECT_EQ(ChecksPerRow(), c.checks);
    // A row counts as ticked exactly when its animation played at least once.
    for (size_t i = 0; i < c.checks.size(); ++i) EXPECT_EQ(tasks_->IsChecklistItemTicked(static_cast<int>(i)), c.checks[i] > 0);
  }
}

}  // namespace
}  // namespace game
