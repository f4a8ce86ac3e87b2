/*
 * Turns full boxes dropped in the bed into props, money and task progress. OnTriggerStay filters
 * what touches the volume through Accepts, and Take does the whole delivery in one go.
 * `currentBoxCount_` is both the fill level and the index of the next free slot, and
 * PathCarController resets it through ClearAllBoxes at the end of a round. `boxesReceived_` only
 * grows, and the task queries rest on it, so emptying the bed never reopens a finished step.
 */
#include "game/delivery/PickupBedTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/economy/MoneyController.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/KitchenSupport.h"
#include "game/kitchen/PideBox.h"

namespace game {
namespace {

constexpr int kBoxTask = 3, kTruckTask = 4, kAssemblyTask = 5;
constexpr const char* kBoxRowId = "pide_koy";

// Null counts as no box, so OnUpdate can pass on whatever CarriedObject gives. The name only has
// to contain the box name, but the component must be there and report itself full.
bool IsFullBox(const engine::SceneObject* object) {
  if (!object || object->Name().find(PideBox::kBoxName) == std::string::npos) return false;
  const PideBox* box = object->GetComponent<PideBox>();
  return box && box->IsFull();
}

}  // namespace

void PickupBedTrigger::OnStart() {
  engine::AudioSource& source = kitchen::AddPositionalSource(Object());
  source.maxDistance = kSecondSoundMaxDistance;
  selfCreatedAudioSource_ = &source;
  // Slots must start hidden, because ClearAllBoxes takes an active slot for a delivered box.
  for (const engine::Ref<engine::SceneObject>& slot : boxSlots) kitchen::SetShown(slot, false);
  ShowIndicator(false);
}

void PickupBedTrigger::OnUpdate() { ShowIndicator(IsFullBox(kitchen::CarriedObject())); }

void PickupBedTrigger::ShowIndicator(bool shown) {
  indicatorShown_ = shown;
  if (indicatorAnimator) indicatorAnimator->SetEnabled(shown);
  if (indicatorMesh) indicatorMesh->SetEnabled(shown);
}

// A refusal is not final: OnTriggerStay asks again while the box stays in the volume, so one still
// held is taken once let go, and one lying on a full bed is taken after the bed is emptied.
bool PickupBedTrigger::Accepts(const engine::SceneObject& object) const {
  return !kitchen::IsCarried(object) && currentBoxCount_ < maxBoxCount_ && object.CompareTag(PideBox::kBoxTag) &&
         IsFullBox(&object);
}

void PickupBedTrigger::OnTriggerStay(engine::Collider& other) {
  engine::SceneObject& box = other.Object();
  // A destroyed box lives on until the end of the frame and can touch the trigger again before
  // that. This test comes before Accepts, which would still find it full and take it a second
  // time.
  if (lastTaken_ == &box) {
    engine::Log::Warning(engine::Str("truck bed ", kitchen::Where(Object()), ": box ", kitchen::Where(box),
                                     " was delivered already; it is not paid again"));
    return;
  }
  if (Accepts(box)) Take(box);
}

void PickupBedTrigger::Take(engine::SceneObject& box) {
  engine::World& world = GetWorld();
  world.Destroy(box);
  lastTaken_ = &box;
  kitchen::ShowTaskAfter(kTruckTask, kAssemblyTask);
  // The count is read before it is raised, so the first box shows slot 0 and the third slot 2.
  // With fewer slots than the bed holds, a box beyond them is still taken and paid, only without a
  // prop or smoke.
  if (currentBoxCount_ < static_cast<int>(boxSlots.size())) {
    const engine::Ref<engine::SceneObject>& slot = boxSlots[static_cast<size_t>(currentBoxCount_)];
    kitchen::SetShown(slot, true);
    if (slot && !smokePrefab.empty())
      world.Instantiate(smokePrefab, slot->GetTransform().Position(), slot->GetTransform().Rotation());
  }
  if (ingredientManager)
    ingredientManager->DecreaseIngredient(0);
  else
    engine::Log::Warning(engine::Str("truck bed ", kitchen::Where(Object()), " has no counter panel"));
  if (mainAudioSource && mainClip) mainAudioSource->PlayOneShot(mainClip);
  if (selfCreatedAudioSource_ && secondClip) selfCreatedAudioSource_->PlayOneShot(secondClip);
  ++currentBoxCount_;
  ++boxesReceived_;
  moneyPaid_ += kPayPerBox;
  if (MoneyController* wallet = MoneyController::Instance())
    wallet->UpdateMoney(kPayPerBox);
  else
    engine::Log::Warning(engine::Str("truck bed ", kitchen::Where(Object()), " took a box with no wallet in the scene"));
}

void PickupBedTrigger::ClearAllBoxes() {
  for (int i = 0; i < currentBoxCount_ && i < static_cast<int>(boxSlots.size()); ++i) {
    const engine::Ref<engine::SceneObject>& slot = boxSlots[static_cast<size_t>(i)];
    // Each slot found active gives one back to counter 0, undoing the step made in Take: two shown
    // boxes raise it by 2, and the next delivery starts at slot 0 again.
    if (!slot || !slot->ActiveSelf()) continue;
    slot->SetActive(false);
    if (ingredientManager) ingredientManager->IncreaseIngredient(0);
  }
  currentBoxCount_ = 0;
}

bool PickupBedTrigger::IsStepDone(std::string_view checklistID) const {
  return boxesReceived_ > 0 && checklistID == kBoxRowId;
}

// One delivery answers for both the box task and the truck task, so 3 leads to 4 and 4 to 5.
// Before the first delivery, and for other tasks, it has no opinion.
std::optional<int> PickupBedTrigger::NextTaskAfter(int taskID) const {
  if (boxesReceived_ == 0) return std::nullopt;
  if (taskID == kBoxTask) return kTruckTask;
  if (taskID == kTruckTask) return kAssemblyTask;
  return std::nullopt;
}

void PickupBedTrigger::Report(engine::ReportFields& fields) const {
  fields.Set("currentBoxCount", currentBoxCount_);
  fields.Set("maxBoxCount", maxBoxCount_);
  fields.Set("moneyPaid", moneyPaid_);
  fields.Set("indicatorShown", indicatorShown_);
}

}  // namespace game
