// The truck bed: which boxes it takes, what each pays and shows, task 4 ending at the first box,
// the indicator while a full box is carried, and the bed emptied by the truck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/kitchen/PideBox.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;

// kOnBed is the centre of the bed's volume and kAside lies well outside it, so a box can be
// prepared at kAside without being taken.
const Vec3 kOnBed{0, 1, 10};
const Vec3 kAside{5, 1, 0};

// The bed has three slots and a counter that wants three boxes, so a full bed and a counter with
// nothing missing come together. Tests make boxes with Box() and deliver them with OntoBed(),
// which leaves the taking to the real trigger.
class TruckBedTest : public testing::KitchenTest {
 protected:
  TruckBedTest() {
    testing::RegisterItemTemplate("TestPuff", false);
    engine::WorldBatch batch(W());
    engine::SceneObject& volume = Volume("TruckBed", kOnBed, Vec3(2, 1, 3));
    bed_ = &volume.AddComponent<PickupBedTrigger>();
    engine::SceneObject& arrow = Make("Indicator");
    // The indicator's animator needs no triggers, because the bed switches the component itself on
    // and off.
    bed_->indicatorAnimator = &testing::AnimatorWith(arrow, {});
    bed_->indicatorMesh = &arrow.AddComponent<engine::MeshRenderer>();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& slot = Make("BoxProp", &volume.GetTransform());
      slot.GetTransform().SetLocalPosition({0, 0.2f, static_cast<float>(i) - 1});
      bed_->boxSlots.emplace_back(&slot);
    }
    counters_ = &Counters({3});
    bed_->ingredientManager = counters_;
    bed_->smokePrefab = "TestPuff";
    // One source is provided for the first sound; the bed makes the one for the second itself,
    // which SelfCreatedAudioSource() returns. Both clips are long, so each play stays countable.
    bed_->mainAudioSource = &Make("Horn").AddComponent<engine::AudioSource>();
    bed_->mainClip = testing::LongClip("cash");
    bed_->secondClip = testing::LongClip("thump");
  }
  // A box with one slot lying aside, filled when `full`.
  PideBox& Box(bool full = true, const std::string& name = PideBox::kBoxName,
               const std::string& tag = PideBox::kBoxTag) {
    engine::SceneObject& object = Body(name, kAside, tag, 0.4f);
    // Without gravity the box stays where a test puts it, aside or on the bed, with nothing
    // underneath.
    object.GetComponent<engine::RigidBody>()->SetUseGravity(false);
    PideBox& box = object.AddComponent<PideBox>();
    box.realPideSlots.emplace_back(&Make("PideModel", &object.GetTransform()));
    Step();
    if (full) {
      // The box has one slot, so a single pide fills it, and using it leaves the hands empty
      // again.
      Carry("Pide");
      box.Interact();
    }
    return box;
  }
  // Lets the box go on the bed and gives the physics a few steps.
  void OntoBed(PideBox& box) {
    box.GetTransform().SetPosition(kOnBed);
    // The box was moved through its transform, so physics must take over the new place before the
    // steps can report it inside the volume. A box that is taken is destroyed within these steps,
    // so the caller's reference may no longer be valid afterwards.
    SyncPhysics();
    Step(3);
  }
  std::string SlotsShown() const {
    // One letter per slot in list order, B for a visible prop: "BB." means that the first two are
    // shown.
    std::string shown;
    for (const auto& slot : bed_->boxSlots) shown += slot->ActiveSelf() ? 'B' : '.';
    return shown;
  }

  PickupBedTrigger* bed_ = nullptr;
  IngredientManager* counters_ = nullptr;
};

struct TakeCase {
  const char* what;
  const char* name;
  const char* tag;
  bool full;
  bool taken;
};

TEST_F(TruckBedTest, OnlyFullBoxesTaggedInteractableAreTaken) {
  const TakeCase cases[] = {
      {"a full box", "PideBox", "Interactable", true, true},
      {"a name that contains PideBox", "PideBox (2)", "Interactable", true, true},
      {"a box not yet full", "PideBox", "Interactable", false, false},
      {"a full box without the tag", "PideBox", "Untagged", true, false},
      {"another name", "Crate", "Interactable", true, false},
  };
  for (const TakeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The bed and the wallet carry over from case to case, so each case compares with the values
    // from before it.
    const int paid = wallet_->actualMoney, count = bed_->CurrentBoxCount();
    PideBox& box = Box(c.full, c.name, c.tag);
    // The reference turns null when the box is destroyed, which is how the test learns that it was
    // taken. box itself may be used afterwards only while alive is set.
    engine::Ref<PideBox> alive(&box);
    OntoBed(box);
    EXPECT_EQ(!alive, c.taken);
    EXPECT_EQ(wallet_->actualMoney - paid, c.taken ? 150 : 0);
    EXPECT_EQ(bed_->CurrentBoxCount() - count, c.taken ? 1 : 0);
    // A box that was refused would still lie on the bed during the next case, so it is removed.
    if (alive) W().Destroy(box.Object());
  }
}

TEST_F(TruckBedTest, AFullBoxInTheHandsIsNeverTakenButIsOnceReleasedThere) {
  PideBox& box = Box();
  // The hold point is moved into the bed's volume, so the carried box is inside it and reported
  // while still in the hands.
  holdPoint_->GetTransform().SetPosition(kOnBed);
  box.Interact();  // picked up with empty hands
  ASSERT_EQ(hand_->GetCarriedObject(), &box.Object());
  Step(5);
  EXPECT_EQ(bed_->CurrentBoxCount(), 0);
  EXPECT_EQ(hand_->GetCarriedObject(), &box.Object());
  hand_->ForceDrop();
  Step(3);
  // The box never left the volume, so no new entry happens on release. It is taken because the bed
  // looks again each time the box is reported as staying.
  EXPECT_EQ(bed_->CurrentBoxCount(), 1);
  EXPECT_EQ(wallet_->actualMoney, 150);
}

TEST_F(TruckBedTest, ThreeBoxesPay450AndOnlyTheFirstAsksForTask5) {
  OpenTask(4);
  const int sounds = Sounds();
  std::vector<std::string> slots;
  std::vector<int> tasks;
  for (int i = 0; i < 3; ++i) {
    OntoBed(Box());
    slots.push_back(SlotsShown());
    tasks.push_back(tasks_->CurrentTaskID());
    if (i == 0) {
      StepSeconds(0.5f);
      // The tick serves as a marker: showing task 5 again for the second or third box would start
      // its checklist afresh and lose it.
      tasks_->TickChecklistItem("metal_al");  // task 5 under way
    }
  }
  EXPECT_TRUE(tasks_->IsChecklistItemTicked(0)) << "later boxes did not show task 5 afresh";
  EXPECT_EQ(slots, (std::vector<std::string>{"B..", "BB.", "BBB"}));
  EXPECT_EQ(tasks, (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(wallet_->actualMoney, 450);
  EXPECT_EQ(bed_->MoneyPaid(), 450);
  EXPECT_EQ(Missing(*counters_, 0), 0);
  // Three boxes with two sounds each and one tick make 7.
  EXPECT_EQ(Sounds() - sounds, 3 * 2 + 1) << "two sounds a box, and the tick of the row";
  const std::vector<engine::SceneObject*> puffs = Named("TestPuff");
  ASSERT_EQ(puffs.size(), 3u);
  // Each puff belongs at the slot its box filled, in the order of delivery.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(glm::length(puffs[i]->GetTransform().Position() - bed_->boxSlots[i]->GetTransform().Position()), 0.0f,
                1e-4f);
  ASSERT_NE(bed_->SelfCreatedAudioSource(), nullptr);
  EXPECT_EQ(bed_->SelfCreatedAudioSource()->spatialBlend, 1.0f);
  EXPECT_EQ(bed_->SelfCreatedAudioSource()->maxDistance, 7.0f);

  PideBox& fourth = Box();
  engine::Ref<PideBox> alive(&fourth);
  OntoBed(fourth);
  EXPECT_TRUE(alive) << "a full bed leaves the fourth box lying";
  EXPECT_EQ(wallet_->actualMoney, 450);
  EXPECT_EQ(bed_->CurrentBoxCount(), 3);
}

// The two seconds leave room for a task change that might come late.
TEST_F(TruckBedTest, ABoxOutsideTask4PaysButAsksForNothing) {
  OpenTask(2);
  OntoBed(Box());
  EXPECT_EQ(wallet_->actualMoney, 150);
  StepSeconds(2);
  EXPECT_EQ(tasks_->CurrentTaskID(), 2);
}

// The second box has no slot to show, yet it is counted and paid, 2 * 150 = 300. The number of
// listed slots is therefore not what limits how many boxes the bed takes.
TEST_F(TruckBedTest, BoxesBeyondTheListedSlotsAreStillTakenAndPaid) {
  bed_->boxSlots.resize(1);
  OntoBed(Box());
  OntoBed(Box());
  EXPECT_EQ(bed_->CurrentBoxCount(), 2);
  EXPECT_EQ(wallet_->actualMoney, 300);
  EXPECT_EQ(Objects("TestPuff"), 1) << "no prop and no smoke for the second";
  EXPECT_EQ(Missing(*counters_, 0), 1);
}

TEST_F(TruckBedTest, ClearingTheBedHidesItsBoxesAndGivesTheCounterThemBack) {
  OntoBed(Box());
  OntoBed(Box());
  EXPECT_EQ(Missing(*counters_, 0), 1);
  bed_->ClearAllBoxes();
  EXPECT_EQ(SlotsShown(), "...");
  // The counter wanted 3 and lacked 1 after two boxes; both are given back, so 3 are missing
  // again. The count returns to zero as well, which is why the next box fills the first slot.
  EXPECT_EQ(Missing(*counters_, 0), 3);
  EXPECT_EQ(bed_->CurrentBoxCount(), 0);
  EXPECT_EQ(wallet_->actualMoney, 300) << "money paid stays paid";
  OntoBed(Box());
  EXPECT_EQ(SlotsShown(), "B..");
}

TEST_F(TruckBedTest, ABoxReportedTwiceInOneStepIsPaidOnce) {
  PideBox& box = Box();
  box.GetTransform().SetPosition(kOnBed);
  engine::Collider& collider = *box.Object().GetComponent<engine::BoxCollider>();
  // Both calls come without a step between them, so the delivered box has not been removed yet
  // when it is reported again. The bed has to recognise it by itself, or it would pay 300.
  bed_->OnTriggerStay(collider);
  bed_->OnTriggerStay(collider);
  EXPECT_EQ(bed_->CurrentBoxCount(), 1);
  EXPECT_EQ(wallet_->actualMoney, 150);
  EXPECT_TRUE(log_.Contains("was delivered already", engine::LogLevel::Warning));
}

TEST_F(TruckBedTest, TheIndicatorPlaysOnlyWhileAFullBoxIsCarried) {
  struct Case {
    const char* what;
    int carried;  // 0 nothing, 1 wood, 2 a box not yet full, 3 a full box
    bool shown;
  } cases[] = {{"empty hands", 0, false}, {"wood", 1, false}, {"a box not yet full", 2, false}, {"a full box", 3, true}};
  Step();
  EXPECT_FALSE(bed_->indicatorMesh->Enabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hands are emptied first, since what a use of the box does depends on what they hold.
    hand_->ForceDrop();
    if (c.carried == 1) Carry("Wood");
    // Box() leaves the hands empty, so this Interact() picks the box up, whether it is full or
    // not.
    if (c.carried >= 2) Box(c.carried == 3).Interact();
    Step();
    EXPECT_EQ(bed_->IndicatorShown(), c.shown);
    EXPECT_EQ(bed_->indicatorMesh->Enabled(), c.shown);
    EXPECT_EQ(bed_->indicatorAnimator->Enabled(), c.shown);
  }
}

}  // namespace
}  // namespace game
