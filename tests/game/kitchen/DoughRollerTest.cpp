// The roller board: the dough laid on it, two rollings with a fresh pin a second after each,
// task 1 ending at the second, and a fresh station once the rolled dough is taken.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/kitchen/DoughRollerSequence.h"
#include "game/kitchen/PickableDough.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;

// Plays the roller station the way a player's use does: an item in the hand, CanInteract with it,
// then Interact. The same builder makes the station under test and, registered under this template
// name, the one that replaces it, so both start out alike. Time moves only through Step and
// StepSeconds, which lets the tests stop just short of the one-second wait for a pin and just past
// it. The rolled dough refers back to its station, and taking it sets off the renewal that later
// frames carry out.
constexpr const char* kStationTemplate = "TestDoughArea";

// The station names its own root as the object to destroy and this builder's template as the
// replacement. The counter panel is not set here, so a renewed station starts without one.
DoughRollerSequence& BuildStation(engine::World& w) {
  engine::WorldBatch batch(w);
  engine::SceneObject& root = w.CreateObject("RollerStation");
  DoughRollerSequence& station = root.AddComponent<DoughRollerSequence>();
  // The tests count these two triggers, one for each rolling.
  station.animator = &testing::AnimatorWith(root, {"1", "2"});
  engine::SceneObject& ghost = w.CreateObject("GhostDough", &root.GetTransform());
  ghost.AddComponent<engine::MeshRenderer>();
  engine::SceneObject& real = w.CreateObject("RolledDough", &root.GetTransform());
  // The ghost starts visible and the rolled dough hidden; laying the dough swaps the two.
  real.AddComponent<engine::MeshRenderer>().SetEnabled(false);
  real.AddComponent<PickableDough>().doughRollerReference = &station;
  station.ghostDough = &ghost;
  station.realDough = &real;
  engine::SceneObject& spot = w.CreateObject("PinSpot", &root.GetTransform());
  spot.GetTransform().SetLocalPosition({0.5f, 0.1f, 0});
  station.rollerRespawnPoint = &spot;
  station.rollerPrefab = "TestRoller";
  station.objectToDestroy = &root;
  station.prefabNameInResources = kStationTemplate;
  return station;
}

class RollerTest : public testing::KitchenTest {
 protected:
  RollerTest() {
    // The copy is made under the name TestRoller, yet the tests look for "Roller", so the station
    // has to rename it to something it will accept again.
    testing::RegisterItemTemplate("TestRoller", false);
    engine::Templates::Register(kStationTemplate, [](engine::World& w) -> engine::SceneObject& {
      return BuildStation(w).Object();
    });
    station_ = &BuildStation(W());
    counters_ = &Counters({1});
    station_->ingredientManager = counters_;
    Step();
  }
  // Offers what the hand holds and uses the station if it is offered.
  bool Use(const std::string& carried) {
    // The item is in the hand even when the station refuses it and stays there, so a test that
    // expects a refusal has to clear the hand itself.
    engine::SceneObject& item = Carry(carried);
    if (!station_->CanInteract(&item)) return false;
    station_->Interact();
    return true;
  }
  // Looks at the renderer, not at whether the object is active, because the station shows and
  // hides the doughs by their meshes.
  static bool MeshShown(const engine::Ref<engine::SceneObject>& o) {
    return o->GetComponent<engine::MeshRenderer>()->Enabled();
  }

  DoughRollerSequence* station_ = nullptr;
  IngredientManager* counters_ = nullptr;
};

TEST_F(RollerTest, ItTakesADoughFirstThenOnlyThePin) {
  // Rows with a placed dough come last: the station is shared, and once the dough is laid nothing
  // here takes it off again. The lower-case "roller" shows that the name must match exactly.
  struct Case {
    bool placed;
    const char* carried;  // nullptr: empty hands
    bool offered;
  } cases[] = {{false, "Roller", false}, {false, "Dough", true}, {false, nullptr, false},
               {true, "Dough", false},   {true, "Roller", true}, {true, "roller", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carried ? c.carried : "(empty hands)");
    if (c.placed && !station_->DoughPlaced()) {
      ASSERT_TRUE(Use("Dough"));
    }
    // The item is only passed as an argument, so it need not be in the hand.
    engine::SceneObject* item = c.carried ? &Make(c.carried) : nullptr;
    EXPECT_EQ(station_->CanInteract(item), c.offered);
  }
}

TEST_F(RollerTest, TwoRollingsEachTakeThePinAndAFreshOneComesASecondLater) {
  OpenTask(1);
  ASSERT_TRUE(Use("Dough"));
  EXPECT_FALSE(MeshShown(station_->ghostDough));
  EXPECT_TRUE(MeshShown(station_->realDough));
  EXPECT_EQ(Missing(*counters_, 0), 0);
  EXPECT_EQ(CarriedName(), "");

  ASSERT_TRUE(Use("Roller"));
  EXPECT_EQ(testing::Fired(*station_->animator, "1"), 1);
  EXPECT_EQ(station_->RollerStage(), 1);
  EXPECT_FALSE(MeshShown(station_->realDough));
  EXPECT_EQ(CarriedName(), "") << "the pin is used up";
  EXPECT_FALSE(Use("Roller")) << "busy until the fresh pin is there";
  // The refused pin is still held and would be counted by Objects below.
  hand_->DestroyCarriedObject();
  Step();
  // Together with the frame before it this stays under a second; the next 0.15 s passes it.
  StepSeconds(0.9f);
  EXPECT_EQ(Objects("Roller"), 0);
  StepSeconds(0.15f);
  ASSERT_EQ(Objects("Roller"), 1);
  // The station stands at the origin, so the local offset of the pin spot is also its world
  // position.
  EXPECT_NEAR(glm::length(Find("Roller")->GetTransform().Position() - Vec3(0.5f, 0.1f, 0)), 0.0f, 1e-4f);
  EXPECT_FALSE(station_->RollerBusy());

  // Uses the very pin the station made, not one from Carry, to prove that it is accepted.
  hand_->Pickup(*Find("Roller"));
  ASSERT_TRUE(station_->CanInteract(hand_->GetCarriedObject()));
  station_->Interact();
  EXPECT_EQ(testing::Fired(*station_->animator, "2"), 1);
  EXPECT_EQ(station_->RollerStage(), 2);
  EXPECT_EQ(tasks_->CurrentTaskID(), 2) << "the second rolling ends task 1";
  StepSeconds(1.05f);

  ASSERT_TRUE(Use("Roller")) << "later uses are taken without a rolling";
  EXPECT_EQ(testing::Fired(*station_->animator, "1") + testing::Fired(*station_->animator, "2"), 2);
  StepSeconds(1.05f);
  // One pin is left from the second rolling, because Use brought its own, and the other follows
  // this third use.
  EXPECT_EQ(Objects("Roller"), 2) << "a fresh pin each time";
}

TEST_F(RollerTest, TheSecondRollingOutsideTask1AsksForNothing) {
  OpenTask(0);
  Use("Dough");
  Use("Roller");
  StepSeconds(1.05f);
  Use("Roller");
  EXPECT_EQ(station_->RollerStage(), 2);
  EXPECT_EQ(tasks_->CurrentTaskID(), 0);
}

// The wait has to end even when there is nothing to make, or the station would stay busy and
// refuse the second rolling.
TEST_F(RollerTest, WithoutAPinTemplateTheStationIsFreeAgainAfterASecond) {
  station_->rollerPrefab.clear();
  Use("Dough");
  Use("Roller");
  StepSeconds(1.05f);
  EXPECT_FALSE(station_->RollerBusy());
  EXPECT_EQ(Objects("Roller"), 0);
}

TEST_F(RollerTest, TakingTheRolledDoughRenewsTheStationOnTheNextFrame) {
  engine::SceneObject& bench = Make("Bench");
  // Gives the station a parent and a place away from the origin, so that the replacement has
  // something to take over.
  station_->GetTransform().SetParent(&bench.GetTransform());
  station_->GetTransform().SetPosition({4, 1, 4});
  Use("Dough");
  Use("Roller");
  StepSeconds(1.05f);
  hand_->Pickup(*Find("Roller"));
  station_->Interact();
  StepSeconds(1.05f);
  hand_->DestroyCarriedObject();
  Step();

  engine::SceneObject& dough = *station_->realDough;
  // This reference turns false when the object is destroyed, which makes it usable after the old
  // station has gone.
  engine::Ref<engine::SceneObject> old(&station_->Object());
  auto* pick = dough.GetComponent<PickableDough>();
  EXPECT_TRUE(pick->CanInteract(nullptr));
  EXPECT_FALSE(pick->CanInteract(&Make("Wood")));
  pick->Interact();
  // The dough began as a child of the station, so it must leave that hierarchy before the station
  // is destroyed.
  EXPECT_EQ(hand_->GetCarriedObject(), &dough);
  EXPECT_TRUE(old) << "the old station stays for this frame";
  Step();
  Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(hand_->GetCarriedObject(), &dough) << "the rolled dough survives in the hand";
  // A count of one means both that the copy was made and that the old station is gone.
  ASSERT_EQ(Objects("RollerStation"), 1);
  const engine::SceneObject& fresh = *Find("RollerStation");
  EXPECT_EQ(fresh.GetTransform().Parent(), &bench.GetTransform());
  EXPECT_NEAR(glm::length(fresh.GetTransform().Position() - Vec3(4, 1, 4)), 0.0f, 1e-4f);
  const auto* freshStation = fresh.GetComponent<DoughRollerSequence>();
  EXPECT_FALSE(freshStation->DoughPlaced());
  EXPECT_EQ(freshStation->RollerStage(), 0);
  EXPECT_TRUE(log_.Contains("?? MixingBowl sıfırlandı."));
}

TEST_F(RollerTest, TheRolledDoughTakenBeforeTheFreshPinComesLeavesThePinToTheFreshStation) {
  Use("Dough");
  Use("Roller");
  StepSeconds(1.05f);
  hand_->Pickup(*Find("Roller"));
  station_->Interact();
  hand_->DestroyCarriedObject();
  StepSeconds(0.3f);
  station_->realDough->GetComponent<PickableDough>()->Interact();  // taken at once
  Step();
  Step();
  ASSERT_EQ(Objects("RollerStation"), 1);
  EXPECT_EQ(Objects("Roller"), 0) << "not before its second";
  StepSeconds(0.8f);
  EXPECT_EQ(Objects("Roller"), 1) << "the pin is not lost with the old station";
}

TEST_F(RollerTest, ADoughWithNoStationToRenewIsOnlyTakenAndAMissingTemplateIsAnError) {
  engine::SceneObject& loose = Make("Dough");
  // Its station reference stays unset, so there is nothing to renew.
  loose.AddComponent<PickableDough>();
  loose.GetComponent<PickableDough>()->Interact();
  EXPECT_EQ(hand_->GetCarriedObject(), &loose);
  EXPECT_TRUE(log_.Contains("?? Hamur alındı ve sistem sıfırlandı!"));

  station_->prefabNameInResources = "NoSuchStation";
  // Empties the hand of the loose dough before the next one is taken.
  hand_->ForceDrop();
  station_->realDough->GetComponent<PickableDough>()->Interact();
  Step();
  Step();
  EXPECT_TRUE(log_.Contains("? MixingBowl prefabı veya silinecek obje bulunamadı.", engine::LogLevel::Error));
  // With no replacement to be made, the old station must not be destroyed either.
  EXPECT_EQ(Objects("RollerStation"), 1);
}

}  // namespace
}  // namespace game
