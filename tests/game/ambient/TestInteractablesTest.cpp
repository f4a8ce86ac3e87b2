// The testers' objects: the station that takes only flour, a broken egg or a whisk and logs its
// use (offered for pick-up to empty hands), and the one that drops the monster as a ragdoll for
// five seconds per use.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/ambient/TestAddMoney.h"
#include "game/ambient/TestInteractable.h"
#include "game/monster/BazuBazuAI.h"
#include "tests/game/interaction/InteractionFixture.h"

namespace game {
namespace {

using TestInteractablesTest = testing::InteractionTest;

// Tries the two test objects both by direct calls and, for the station, through the crosshair and
// the interact press. The station's answer depends on the name of the carried object, while the
// lever accepts anything and starts a timed fall of the monster. The lever tests note the game
// time just before a use and step to moments measured from it, since a fall ends by time and not
// by a further call.
TEST_F(TestInteractablesTest, TheTestStationTakesOnlyFlourABrokenEggOrAWhisk) {
  engine::SceneObject& station = Make("TestStation");
  TestInteractable& test = station.AddComponent<TestInteractable>();
  // Names must match whole and in the same case: "flour" and "Flour (1)" are refused although
  // "Flour" is accepted.
  const struct {
    const char* carried;  // nullptr: empty hands
    bool usable;
  } cases[] = {{nullptr, false}, {"Flour", true}, {"BrokenEgg", true}, {"Whisk", true},
               {"Egg", false},   {"flour", false}, {"Flour (1)", false}, {"Dough", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.carried ? c.carried : "empty hands");
    engine::SceneObject* carried = c.carried ? &Make(c.carried) : nullptr;
    EXPECT_EQ(test.CanInteract(carried), c.usable);
  }
  test.Interact();
  EXPECT_TRUE(log_.Contains("✅ Etkileşim başarılı: TestStation", engine::LogLevel::Info));
}

TEST_F(TestInteractablesTest, UnderTheCrosshairWithEmptyHandsThePickableTestStationIsPickedUpNotUsed) {
  engine::SceneObject& station = Item("TestStation", 1.5f);
  station.AddComponent<TestInteractable>();
  Step(2);
  EXPECT_TRUE(PressInteract());
  EXPECT_EQ(CarriedName(), "TestStation");
  // Without this check, a press that both picked up and used the station would pass.
  EXPECT_FALSE(log_.Contains("Etkileşim başarılı"));
}

TEST_F(TestInteractablesTest, UnderTheCrosshairWithFlourInHandTheTestStationIsUsed) {
  hand_->Pickup(Make("Flour"));
  // Tagged "Untagged", the station is not offered for pick-up, so the press goes to its use.
  engine::SceneObject& station = Item("TestStation", 1.5f, "Untagged");
  station.AddComponent<TestInteractable>();
  Step(2);
  EXPECT_TRUE(PressInteract());
  EXPECT_TRUE(log_.Contains("✅ Etkileşim başarılı: TestStation", engine::LogLevel::Info));
  // Using the station neither consumes nor drops what is carried.
  EXPECT_EQ(CarriedName(), "Flour");
}

// Holds a monster with an animator and a lever that points to it. The monster's isRagdoll flag is
// the result the tests read.
class TestAddMoneyTest : public testing::InteractionTest {
 protected:
  TestAddMoneyTest() {
    engine::WorldBatch batch(W());
    engine::SceneObject& monster = Make("BazuBazu");
    monster.AddComponent<engine::Animator>(std::make_shared<engine::AnimatorController>("Monster"));
    monster_ = &monster.AddComponent<BazuBazuAI>();
    engine::SceneObject& lever = Make("RagdollLever");
    lever_ = &lever.AddComponent<TestAddMoney>();
    lever_->bazuBazu = monster_;
  }
  double Now() const { return engine::Time::GameTime(); }
  // Steps until `t` seconds of game time have passed since `from`.
  void Until(double from, double t) {
    while (Now() < from + t) Step();
  }

  BazuBazuAI* monster_ = nullptr;
  TestAddMoney* lever_ = nullptr;
};

TEST_F(TestAddMoneyTest, AUseLogsAndDropsTheMonsterForFiveSeconds) {
  Step();
  EXPECT_TRUE(lever_->CanInteract(nullptr));
  EXPECT_TRUE(lever_->CanInteract(&Make("Wood")));
  const double used = Now();
  lever_->Interact();
  EXPECT_TRUE(log_.Contains("? Etkileşim başarılı: RagdollLever", engine::LogLevel::Info));
  EXPECT_TRUE(monster_->isRagdoll);
  // 4.9 s and 5.1 s lie on either side of the five-second fall.
  Until(used, 4.9);
  EXPECT_TRUE(monster_->isRagdoll);
  Until(used, 5.1);
  EXPECT_FALSE(monster_->isRagdoll);
}

TEST_F(TestAddMoneyTest, ASecondUseWithinFiveSecondsIsEndedByTheFirstOnesRising) {
  Step();
  const double first = Now();
  lever_->Interact();
  Until(first, 3);
  // Each use starts its own five seconds. The rising from the first use is due at 5 s and the one
  // from this use at 8 s, so the monster is already up at 5.1 s, only about two seconds after
  // falling again.
  lever_->Interact();
  Until(first, 5.1);
  EXPECT_FALSE(monster_->isRagdoll) << "the first rising ends the second fall";
  // Still before 8 s: the monster must stay up in between and not fall again by itself.
  Until(first, 7.5);
  EXPECT_FALSE(monster_->isRagdoll);
  // Called on a monster that is already up, it must leave it up.
  lever_->Opne();
  EXPECT_FALSE(monster_->isRagdoll);
}

TEST_F(TestAddMoneyTest, WithoutAMonsterItLogsAndWarns) {
  lever_->bazuBazu = nullptr;
  Step();
  lever_->Interact();
  EXPECT_TRUE(log_.Contains("? Etkileşim başarılı: RagdollLever", engine::LogLevel::Info));
  EXPECT_TRUE(log_.Contains("has no monster", engine::LogLevel::Warning));
  // Runs past the five seconds, so that anything still waiting from the use would meet the null
  // monster inside this test.
  StepSeconds(6);
}

}  // namespace
}  // namespace game
