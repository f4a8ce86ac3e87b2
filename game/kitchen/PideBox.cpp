/*
 * Fills a box one slot at a time and lets the box itself be carried. OnStart hides all models and
 * notes their layers, which OnDropped needs later to put them back. OnUpdate works out the
 * placeholders anew each frame from what is in the hand, while Interact chooses between PutPide
 * and picking up the box. currentPideCount_ is also the index of the next free slot; IsShown reads
 * a slot's state from its model.
 */
#include "game/kitchen/PideBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {
namespace {

constexpr int kBoxTask = 3, kBoxRow = 0, kTruckTask = 4;
constexpr const char* kBoxRowId = "pide_koy";

}  // namespace

void PideBox::OnStart() {
  for (const engine::Ref<engine::SceneObject>& ghost : ghostPideSlots) kitchen::SetShown(ghost, false);
  originalLayers_.clear();
  for (const engine::Ref<engine::SceneObject>& real : realPideSlots) {
    kitchen::SetShown(real, false);
    // An empty reference gets an entry too, so that an index means the same slot in both lists.
    originalLayers_.push_back(real ? real->Layer() : engine::Layers::kDefault);
  }
  if (ghostPideSlots.size() > realPideSlots.size())
    engine::Log::Warning(engine::Str("pide box ", kitchen::Where(Object()), " has ", ghostPideSlots.size(),
                                     " placeholders for ", realPideSlots.size(), " slots; the extra ones stay hidden"));
}

bool PideBox::IsShown(size_t slot) const {
  return slot < realPideSlots.size() && realPideSlots[slot] && realPideSlots[slot]->ActiveSelf();
}

void PideBox::OnUpdate() {
  const engine::SceneObject* carried = kitchen::CarriedObject();
  const bool pideInHand = carried && carried->Name() == pideObjectName;
  for (size_t i = 0; i < ghostPideSlots.size(); ++i)
    kitchen::SetShown(ghostPideSlots[i], pideInHand && i < realPideSlots.size() && !IsShown(i));
}

bool PideBox::CanInteract(const engine::SceneObject* carriedObj) {
  // Only a pide in the hand meets the capacity test. Empty hands or another object pass, and
  // Interact then goes on to pick up the box.
  if (!carriedObj || carriedObj->Name() != pideObjectName) return true;
  return currentPideCount_ < Capacity();
}

void PideBox::Interact() {
  engine::SceneObject* carried = kitchen::CarriedObject();
  // Done before the choice is made, so PutPide and a failed pickup each have to undo it through
  // OnDropped.
  OnPickedUp();
  if (carried && carried->Name() == pideObjectName && currentPideCount_ < Capacity()) {
    PutPide(*carried);
    return;
  }
  PickupSystem* hand = PickupSystem::Instance();
  if (hand) hand->Pickup(Object());
  // A hand that could not take the box leaves it lying: its pide belong where it lies.
  if (!kitchen::IsCarried(Object())) OnDropped();
}

void PideBox::PutPide(engine::SceneObject& pide) {
  // Interact has checked the count against the capacity, so the slot exists. In a box of four with
  // three inside, slot 3 is filled, the count becomes 4 and the box is full.
  const size_t slot = static_cast<size_t>(currentPideCount_);
  kitchen::SetShown(realPideSlots[slot], true);
  if (slot < ghostPideSlots.size()) kitchen::SetShown(ghostPideSlots[slot], false);
  OnDropped();
  // The hand lets go before the pide is destroyed, so that it does not keep hold of an object that
  // is going away.
  PickupSystem::Instance()->ForceDrop();
  GetWorld().Destroy(pide);
  if (audioSource && pideAddedSound) audioSource->PlayOneShot(pideAddedSound);
  ++currentPideCount_;
  if (currentPideCount_ >= Capacity()) isFull_ = true;
  // isFull_ is set before the tick, so IsStepDone and NextTaskAfter already answer for a full box.
  if (isFull_) kitchen::TickOpenRow(kBoxTask, kBoxRow, kBoxRowId, kTruckTask);
}

void PideBox::OnPickedUp() {
  const int carriedLayer = engine::Layers::Define(PickupSystem::kCarriedLayer);
  for (size_t i = 0; i < realPideSlots.size(); ++i)
    if (IsShown(i)) realPideSlots[i]->SetLayer(carriedLayer);
}

void PideBox::OnDropped() {
  for (size_t i = 0; i < realPideSlots.size() && i < originalLayers_.size(); ++i)
    if (IsShown(i)) realPideSlots[i]->SetLayer(originalLayers_[i]);
}

bool PideBox::IsStepDone(std::string_view checklistID) const { return isFull_ && checklistID == kBoxRowId; }

std::optional<int> PideBox::NextTaskAfter(int taskID) const {
  if (isFull_ && taskID == kBoxTask) return kTruckTask;
  return std::nullopt;
}

void PideBox::Report(engine::ReportFields& fields) const {
  fields.Set("currentPideCount", currentPideCount_);
  fields.Set("capacity", Capacity());
  fields.Set("isFull", isFull_);
}

}  // namespace game
