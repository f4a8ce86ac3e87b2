// The electronics assembly station: which objects count as parts, the rows of task 5 as parts
// come in by hand or thrown into its volume, and its completion, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/kitchen/AssemblyTrigger.h"
#include "tests/game/interaction/InteractionFixture.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;

// Feeds parts to the assembly station, by using it with a part in hand or by putting a body into
// its volume, and follows the effects through the item counts, the ingredient counters, the
// checklist rows and the task that comes next. The station is complete after three metals and one
// each of wire, battery and card, whereas a row ticks at the first part of its kind. Rows and
// completion can therefore finish at different times, and several tests differ just in the order
// of the parts.
const Vec3 kStation{0, 0.5f, 5};
constexpr const char* kMetal = "Metal Things";
constexpr const char* kWire = "Wire Spool";
constexpr const char* kBattery = "Battery Pack";
constexpr const char* kCard = "Electronic Card";

class AssemblyTest : public testing::KitchenTest {
 protected:
  AssemblyTest() {
    testing::RegisterItemTemplate("TestAssemblySmoke", false);
    engine::WorldBatch batch(W());
    engine::SceneObject& station = Volume("AssemblyStation", kStation, Vec3(1.2f));
    station_ = &station.AddComponent<AssemblyTrigger>();
    station_->mainAudioSource = &station.AddComponent<engine::AudioSource>();
    station_->addItemClip = testing::LongClip("clunk");
    station_->finalClip = testing::LongClip("fanfare");
    station_->smokePrefab = "TestAssemblySmoke";
    engine::SceneObject& indicator = Make("Indicator", &station.GetTransform());
    station_->indicatorAnimator = &testing::AnimatorWith(indicator, {});
    indicator.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Make({1, 1, 1, 1}));
    station_->indicatorMesh = &indicator;
    engine::SceneObject& final = Make("Radio", &station.GetTransform());
    // Starts hidden so that its activation marks the completion.
    final.SetActive(false);
    station_->finalObjectToActivate = &final;
    station_->finalParticles = &Make("Sparks", &station.GetTransform()).AddComponent<engine::ParticleEffect>();
    // The amounts still needed, in row order: metal, wire, battery, card.
    counters_ = &Counters({3, 1, 1, 1});
    station_->ingredientManager = counters_;
  }
  // Hands in a part by using the station while carrying it.
  void HandIn(const std::string& name) {
    Carry(name);
    // Calls the station directly, with no crosshair and no CanInteract beforehand, so the station
    // has to judge the carried object itself.
    station_->Interact();
    Step();
  }
  // The body starts at the centre of the volume without gravity, so it stays inside during the
  // steps. An accepted part is destroyed by the time this returns, so use the result just for
  // objects the station should leave alone.
  engine::SceneObject& Throw(const std::string& name, const std::string& tag = InteractionController::kPickableTag) {
    engine::SceneObject& part = Body(name, kStation, tag);
    part.GetComponent<engine::RigidBody>()->SetUseGravity(false);
    Step(3);
    return part;
  }
  std::vector<bool> Ticked() const {
    std::vector<bool> rows;
    for (int i = 0; i < 4; ++i) rows.push_back(tasks_->IsChecklistItemTicked(i));
    return rows;
  }
  // at() throws for an absent key, so this relies on the station having an entry for the kind even
  // at zero.
  int Count(const char* kind) const { return station_->itemCounts.at(kind); }
  // Both halves must be on; a running animator with a hidden mesh counts as not shown.
  bool IndicatorShown() const {
    return station_->indicatorAnimator->Enabled() && station_->indicatorMesh->GetComponent<engine::MeshRenderer>()->Enabled();
  }

  AssemblyTrigger* station_ = nullptr;
  IngredientManager* counters_ = nullptr;
};

struct PartCase {
  const char* what;
  const char* name;
  bool part;
};

class AssemblyPartNames : public AssemblyTest, public ::testing::WithParamInterface<PartCase> {};

// The whole kind must appear in the name, with the same case, and other text may stand on either
// side. "Old Battery Pack 9V" passes, while "battery pack" fails on case and "Wire" lacks the rest
// of "Wire Spool".
TEST_P(AssemblyPartNames, APartIsAnyNameContainingAKind) {
  engine::SceneObject& object = Make(GetParam().name);
  EXPECT_EQ(station_->CanInteract(&object), GetParam().part);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AssemblyPartNames,
    ::testing::Values(PartCase{"a metal piece", "Metal Things", true},
                      PartCase{"a numbered copy", "Metal Things (2)", true},
                      PartCase{"a battery pack among other words", "Old Battery Pack 9V", true},
                      PartCase{"a wire spool", "Wire Spool", true},
                      PartCase{"an electronic card", "Electronic Card", true},
                      PartCase{"the kind in lower case", "battery pack", false},
                      PartCase{"half a kind", "Wire", false},
                      PartCase{"an item of the kitchen", "Flour", false}),
    testing::CaseName<PartCase>);

TEST_F(AssemblyTest, NothingCarriedIsNoPart) { EXPECT_FALSE(station_->CanInteract(nullptr)); }

TEST_F(AssemblyTest, PartsInTheOrderOfTheTaskTickTheirRowsAndTheCardCompletesTheStation) {
  OpenTask(AssemblyTrigger::kAssemblyTask);
  Step();
  ASSERT_EQ(Count(kMetal), 0);
  ASSERT_FALSE(IndicatorShown());

  HandIn(kMetal);
  // One metal of three is enough for the row, although the counter still misses two.
  EXPECT_EQ(Ticked(), (std::vector<bool>{true, false, false, false}));
  HandIn(kMetal);
  HandIn(kMetal);
  EXPECT_EQ(Count(kMetal), 3);
  EXPECT_EQ(Missing(*counters_, 0), 0);
  HandIn(kWire);
  HandIn(kBattery);
  EXPECT_EQ(Ticked(), (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(station_->isFinalized);
  EXPECT_FALSE(station_->finalObjectToActivate->ActiveSelf());

  // The last missing part: with it the counters are all met, so completion follows within this
  // hand-in.
  HandIn(kCard);
  EXPECT_EQ(Ticked(), (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(station_->isFinalized);
  EXPECT_EQ(station_->Object().Layer(), engine::Layers::NameToLayer(AssemblyTrigger::kUntargetedLayer));
  EXPECT_TRUE(station_->finalObjectToActivate->ActiveSelf());
  EXPECT_TRUE(station_->finalParticles->IsPlaying());
  // Six parts went in, 3 + 1 + 1 + 1, and each left one smoke, half a unit above the station's
  // centre.
  EXPECT_EQ(Objects("TestAssemblySmoke"), 6);
  EXPECT_EQ(Named("TestAssemblySmoke").front()->GetTransform().Position(), kStation + Vec3(0, 0.5f, 0));
  EXPECT_EQ(CarriedName(), "");
  for (const char* part : {kMetal, kWire, kBattery, kCard}) EXPECT_EQ(Objects(part), 0) << part << " is used up";

  // Task 5 is still closing here, so the next task waits in the queue and becomes current during
  // the wait below.
  EXPECT_EQ(tasks_->QueuedTaskID(), AssemblyTrigger::kNextTask);
  StepSeconds(1.4f);
  EXPECT_EQ(tasks_->CurrentTaskID(), AssemblyTrigger::kNextTask);
}

TEST_F(AssemblyTest, TheLastRowsBeforeTheLastMetalCloseTheTaskAndTheLastMetalStillBringsTheHunt) {
  OpenTask(AssemblyTrigger::kAssemblyTask);
  // One part of each kind ticks the four rows with two metals still missing, so the task ends
  // before the station does.
  for (const char* part : {kMetal, kWire, kBattery, kCard}) HandIn(part);
  EXPECT_EQ(Ticked(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(station_->isFinalized);
  StepSeconds(0.9f);
  ASSERT_EQ(tasks_->CurrentTaskID(), -1) << "task 5 closed by itself";
  HandIn(kMetal);
  EXPECT_EQ(tasks_->CurrentTaskID(), -1) << "not before the last part";
  HandIn(kMetal);
  EXPECT_TRUE(station_->isFinalized);
  // Nothing is closing any more, so the next task opens without passing through the queue.
  EXPECT_EQ(tasks_->CurrentTaskID(), AssemblyTrigger::kNextTask);
}

TEST_F(AssemblyTest, TheLastMetalDuringTheClosingOfTask5QueuesTheHunt) {
  OpenTask(AssemblyTrigger::kAssemblyTask);
  for (const char* part : {kMetal, kWire, kBattery, kCard, kMetal}) HandIn(part);
  // The fifth part came only a few frames after the rows were full. This guards the timing the
  // test depends on: the last metal must arrive before the closing ends.
  ASSERT_TRUE(tasks_->IsClosingTask());
  HandIn(kMetal);
  EXPECT_EQ(tasks_->QueuedTaskID(), AssemblyTrigger::kNextTask);
  StepSeconds(1.4f);
  EXPECT_EQ(tasks_->CurrentTaskID(), AssemblyTrigger::kNextTask);
}

TEST_F(AssemblyTest, WithoutTask5EverShownTheCompletedStationAsksForNoTask) {
  for (const char* part : {kMetal, kMetal, kMetal, kWire, kBattery, kCard}) HandIn(part);
  EXPECT_TRUE(station_->isFinalized);
  // Longer than the 1.4 seconds in which the next task opens in the other tests, so a task that
  // was merely delayed would show.
  StepSeconds(2.0f);
  EXPECT_EQ(tasks_->CurrentTaskID(), -1);
}

TEST_F(AssemblyTest, PartsThrownInCountButOnlyLoosePickables) {
  OpenTask(AssemblyTrigger::kAssemblyTask);
  Throw(kWire);
  EXPECT_EQ(Count(kWire), 1);
  EXPECT_EQ(Objects(kWire), 0);
  EXPECT_TRUE(tasks_->IsChecklistItemTicked(1));

  // The right name with the wrong tag: a thrown object needs the pickable tag as well as a part's
  // name. The flour below has the tag but not the name.
  engine::SceneObject& fixed = Throw(kBattery, "Untagged");
  EXPECT_EQ(Count(kBattery), 0);
  EXPECT_FALSE(fixed.IsDestroyPending());
  engine::SceneObject& junk = Throw("Flour");
  EXPECT_FALSE(junk.IsDestroyPending());
}

TEST_F(AssemblyTest, APartCarriedIntoTheVolumeLeavesTheHand) {
  engine::SceneObject& card = Carry(kCard);
  card.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.2f));
  card.AddComponent<engine::RigidBody>();
  holdPoint_->GetTransform().SetPosition(kStation);
  // The hold point was moved by hand, so physics is told of the card's new place before the steps
  // look for overlaps.
  SyncPhysics();
  Step(3);
  // Being held and being inside the volume must still count the card once.
  EXPECT_EQ(Count(kCard), 1);
  EXPECT_EQ(CarriedName(), "");
  EXPECT_EQ(Objects(kCard), 0);
}

TEST_F(AssemblyTest, ExtraPartsAfterCompletionAreUsedUpAndChangeNothingElse) {
  Step();
  int sounds = Sounds();
  for (const char* part : {kMetal, kMetal, kMetal, kWire, kBattery, kCard}) HandIn(part);
  ASSERT_TRUE(station_->isFinalized);
  EXPECT_EQ(Sounds() - sounds, 7) << "a sound per part and the final one";
  // Hidden again by hand, so a second completion would give itself away by showing it.
  station_->finalObjectToActivate->SetActive(false);
  sounds = Sounds();
  HandIn(kMetal);
  HandIn(kCard);
  // The station's own count goes on past the need, 3 + 1, while the counters below stay at zero
  // missing.
  EXPECT_EQ(Count(kMetal), 4);
  EXPECT_EQ(Count(kCard), 2);
  EXPECT_EQ(Missing(*counters_, 0), 0);
  EXPECT_EQ(Missing(*counters_, 3), 0);
  EXPECT_EQ(Sounds() - sounds, 2) << "only the part sounds";
  EXPECT_FALSE(station_->finalObjectToActivate->ActiveSelf()) << "completion runs once";
  EXPECT_EQ(CarriedName(), "");
}

TEST_F(AssemblyTest, UsingTheStationWithSomethingElseDoesNothing) {
  Carry("Flour");
  station_->Interact();
  Step();
  EXPECT_EQ(CarriedName(), "Flour");
  for (const char* part : {kMetal, kWire, kBattery, kCard}) EXPECT_EQ(Count(part), 0);
  EXPECT_EQ(Objects("TestAssemblySmoke"), 0);
}

TEST_F(AssemblyTest, TheIndicatorShowsWhileAPartIsCarried) {
  Step();
  EXPECT_FALSE(IndicatorShown());
  Carry("Egg");
  Step();
  EXPECT_FALSE(IndicatorShown());
  // A numbered copy, so the indicator has to follow the same name rule as the hand-in.
  Carry("Metal Things (1)");
  Step();
  EXPECT_TRUE(IndicatorShown());
  hand_->Drop();
  Step();
  EXPECT_FALSE(IndicatorShown());
}

TEST_F(AssemblyTest, PartsHandedInBeforeTheTaskTickTheirRowsWhenItOpens) {
  for (const char* part : {kMetal, kWire}) HandIn(part);
  EXPECT_FALSE(station_->IsStepDone("batarya_al"));
  OpenTask(AssemblyTrigger::kAssemblyTask);
  // Read straight after opening, with no further part: the rows come from what the station has
  // already counted.
  EXPECT_EQ(Ticked(), (std::vector<bool>{true, true, false, false}));
  // Brings the totals to 3, 1, 1 and 1, so parts from before and after the opening add up to one
  // completion.
  for (const char* part : {kMetal, kMetal, kBattery, kCard}) HandIn(part);
  StepSeconds(1.4f);
  EXPECT_EQ(tasks_->CurrentTaskID(), AssemblyTrigger::kNextTask);
}

}  // namespace
}  // namespace game
