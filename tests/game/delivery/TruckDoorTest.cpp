// The truck door opens and closes on each use, with its animation and sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/delivery/TruckDoorController.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

// The door starts closed and both clips last a minute, so Sounds() still holds every use made in a
// test.
class TruckDoorTest : public testing::KitchenTest {
 protected:
  TruckDoorTest() {
    engine::SceneObject& object = Make("TruckDoor");
    door_ = &object.AddComponent<TruckDoorController>();
    door_->animator = &testing::AnimatorWith(object, {"Open", "Close"});
    door_->audioSource = &object.AddComponent<engine::AudioSource>();
    door_->openSound = testing::LongClip("creak");
    door_->closeSound = testing::LongClip("slam");
  }
  TruckDoorController* door_ = nullptr;
};

TEST_F(TruckDoorTest, EachUseTogglesTheDoorWhateverIsCarried) {
  // The door accepts empty hands and any carried object alike, so a player need not put a box down
  // first.
  EXPECT_TRUE(door_->CanInteract(nullptr));
  EXPECT_TRUE(door_->CanInteract(&Make("PideBox")));
  std::vector<bool> open;
  for (int i = 0; i < 3; ++i) {
    door_->Interact();
    open.push_back(door_->IsOpen());
    Step();
  }
  // The state flips with each use from closed, and each flip fires the trigger that matches the
  // new state.
  EXPECT_EQ(open, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(door_->animator->History().Names(engine::AnimatorRecordKind::TriggerSet),
            (std::vector<std::string>{"Open", "Close", "Open"}));
  EXPECT_EQ(Sounds(), 3);
}

// The first use opens the door with its sound, the second closes it silently. The state and the
// animation must not depend on the clip, so one sound is heard but Close still fires.
TEST_F(TruckDoorTest, AMissingSoundSkipsOnlyItsSound) {
  door_->closeSound = nullptr;
  door_->Interact();
  door_->Interact();
  Step();
  EXPECT_FALSE(door_->IsOpen());
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(testing::Fired(*door_->animator, "Close"), 1);
}

}  // namespace
}  // namespace game
