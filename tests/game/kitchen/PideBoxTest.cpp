// The pide box: placeholders while a pide is carried, filling slot by slot, the full box ending
// task 3, and the pide riding on the carried layer with the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kitchen/PideBox.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

// Fills, carries and puts down pide boxes and checks what each slot shows. Box builds a box whose
// slots are pairs of a placeholder and a pide model, and PutPide uses it the way the player does.
// Slots turns the visible state into a short string and ModelLayers lists the layers of the shown
// models, so a whole box can be compared at once. Placeholders follow what the hand holds only
// when the world steps, hence the Step calls between a change of hand and a look.
class PideBoxTest : public testing::KitchenTest {
 protected:
  PideBoxTest() {
    shelfLayer_ = engine::Layers::Define("Props");
    box_ = &Box(3);
  }
  PideBox& Box(int slots) {
    engine::WorldBatch batch(W());
    engine::SceneObject& object = Make(PideBox::kBoxName);
    object.SetTag(PideBox::kBoxTag);
    PideBox& box = object.AddComponent<PideBox>();
    for (int i = 0; i < slots; ++i) {
      // The placeholder and the model with the same index make one slot, and Slots reads them as
      // such a pair.
      box.ghostPideSlots.emplace_back(&Make("Ghost", &object.GetTransform()));
      engine::SceneObject& pide = Make("PideModel", &object.GetTransform());
      // A layer of their own makes it visible whether putting the box down restores the models'
      // layer or merely resets it.
      pide.SetLayer(shelfLayer_);
      box.realPideSlots.emplace_back(&pide);
    }
    box.audioSource = &object.AddComponent<engine::AudioSource>();
    box.pideAddedSound = testing::LongClip("plop");
    return box;
  }
  // Carries a pide to the box and uses it, as the player does.
  bool PutPide(PideBox& box) {
    engine::SceneObject& pide = Carry("Pide");
    // A refused pide stays in the hand and the box is not used.
    if (!box.CanInteract(&pide)) return false;
    box.Interact();
    return true;
  }
  static std::string Slots(const PideBox& box) {
    std::string shown;
    // One letter for each slot: P for a pide, o for a lit placeholder, a dot for neither. One pide
    // in and another in the hand gives "Poo". The pide is tested first, so a placeholder lit
    // behind it would not show here.
    for (size_t i = 0; i < box.realPideSlots.size(); ++i)
      shown += box.realPideSlots[i]->ActiveSelf() ? 'P' : (box.ghostPideSlots[i]->ActiveSelf() ? 'o' : '.');
    return shown;
  }
  std::vector<int> ModelLayers(const PideBox& box) const {
    std::vector<int> layers;
    // Hidden models are left out, so the length of the list is also the number of pides shown.
    for (const auto& model : box.realPideSlots)
      if (model->ActiveSelf()) layers.push_back(model->Layer());
    return layers;
  }

  int shelfLayer_ = -1;
  PideBox* box_ = nullptr;
};

// Carrying a pide lights the free slots of each box in the scene, not just the nearest or last
// used; dropping it or carrying wood puts them out.
TEST_F(PideBoxTest, EmptySlotsOfEveryBoxLightUpWhileAPideIsCarried) {
  PideBox& other = Box(2);
  Step();
  EXPECT_EQ(Slots(*box_), "...");
  ASSERT_TRUE(PutPide(*box_));
  Step();
  EXPECT_EQ(Slots(*box_), "P..");
  Carry("Pide");
  Step();
  EXPECT_EQ(Slots(*box_), "Poo") << "only the empty slots";
  EXPECT_EQ(Slots(other), "oo");
  hand_->ForceDrop();
  Step();
  EXPECT_EQ(Slots(*box_), "P..");
  Carry("Wood");
  Step();
  EXPECT_EQ(Slots(other), "..");
}

TEST_F(PideBoxTest, PidesFillTheSlotsInOrderAndTheLastOneTicksPideKoy) {
  OpenTask(3);
  Step();
  // Taken before the first pide, so that only sounds from here on count. The check below is a
  // lower bound because this count is not tied to the box's own clip.
  const int sounds = Sounds();
  std::vector<std::string> filled;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(PutPide(*box_));
    EXPECT_EQ(CarriedName(), "") << "the pide leaves the hand";
    Step();
    filled.push_back(Slots(*box_));
    // Only the third pide, at i = 2, fills the box and ticks the row; after one or two both must
    // still be false.
    EXPECT_EQ(box_->IsFull(), i == 2);
    EXPECT_EQ(tasks_->IsChecklistItemTicked(0), i == 2);
  }
  EXPECT_EQ(filled, (std::vector<std::string>{"P..", "PP.", "PPP"}));
  EXPECT_EQ(Objects("Pide"), 0) << "each pide went into the box";
  EXPECT_GE(Sounds() - sounds, 3);
  EXPECT_EQ(ModelLayers(*box_), (std::vector<int>{shelfLayer_, shelfLayer_, shelfLayer_}));
  // Longer than the 1.3 s hand-over, so task 4 is open by now.
  StepSeconds(1.4f);
  EXPECT_EQ(tasks_->CurrentTaskID(), 4);
}

TEST_F(PideBoxTest, AFullBoxRefusesAPideButIsPickedUpWhenUsedAnyway) {
  OpenTask(2);
  for (int i = 0; i < 3; ++i) PutPide(*box_);
  EXPECT_EQ(tasks_->CurrentTaskID(), 2) << "a full box outside task 3 asks for nothing";
  engine::SceneObject& pide = Carry("Pide");
  EXPECT_FALSE(box_->CanInteract(&pide));
  // Used in spite of the refusal: with no free slot the use turns into picking up the box, and the
  // pide is let go first to free the hand.
  box_->Interact();
  EXPECT_EQ(hand_->GetCarriedObject(), &box_->Object());
  EXPECT_FALSE(pide.IsDestroyPending()) << "the pide was dropped, not lost";
  EXPECT_EQ(box_->CurrentPideCount(), 3);
}

TEST_F(PideBoxTest, ABoxIsCarriedLikeAnyObjectWithItsPideOnTheCarriedLayer) {
  struct Case {
    const char* what;
    const char* carried;  // nullptr: empty hands
  } cases[] = {{"with empty hands", nullptr}, {"while carrying wood", "Wood"}};
  Step();
  PutPide(*box_);
  PutPide(*box_);
  // Both cases use the same box with two pides, so the Drop at the end also readies it for the
  // next round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject* before = c.carried ? &Carry(c.carried) : nullptr;
    EXPECT_TRUE(box_->CanInteract(before));
    box_->Interact();
    EXPECT_EQ(hand_->GetCarriedObject(), &box_->Object());
    EXPECT_EQ(box_->Object().Layer(), carriedLayer_);
    // The models have to change layer along with the box and not keep the shelf's; only the two
    // filled slots are listed.
    EXPECT_EQ(ModelLayers(*box_), (std::vector<int>{carriedLayer_, carriedLayer_}));
    if (before) {
      EXPECT_EQ(before->GetTransform().Parent(), nullptr) << "what was held is dropped";
    }
    hand_->Drop();
    EXPECT_EQ(ModelLayers(*box_), (std::vector<int>{shelfLayer_, shelfLayer_})) << "put down: layers restored";
  }
}

// The models set the capacity. With one model and two placeholders, the second placeholder never
// lights and a single pide fills the box.
TEST_F(PideBoxTest, MorePlaceholdersThanSlotsAreWarnedAboutAndStayHidden) {
  PideBox& odd = Box(1);
  odd.ghostPideSlots.emplace_back(&Make("ExtraGhost", &odd.GetTransform()));
  Step();
  EXPECT_TRUE(log_.Contains("placeholders for 1 slots", engine::LogLevel::Warning));
  Carry("Pide");
  Step();
  EXPECT_TRUE(odd.ghostPideSlots[0]->ActiveSelf());
  EXPECT_FALSE(odd.ghostPideSlots[1]->ActiveSelf());
  ASSERT_TRUE(odd.CanInteract(hand_->GetCarriedObject()));
  odd.Interact();
  EXPECT_TRUE(odd.IsFull());
}

}  // namespace
}  // namespace game
