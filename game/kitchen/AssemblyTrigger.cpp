/*
 * Takes in electronic parts by two paths, the player's use in Interact and a collider entering the
 * volume in OnTriggerEnter. Both send the part's name through HandleItem and only then destroy its
 * object. HandleItem adds to itemCounts, and CheckFinalAssembly compares those counts with kParts
 * and finishes the station once, guarded by isFinalized. IsStepDone and NextTaskAfter answer from
 * the same two fields, so what they report follows what was handed in.
 */
#include "game/kitchen/AssemblyTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {

// Matches any part of the name, so "Metal Things (2)" still gives 0. A name holding two kinds
// counts as the one earlier in kParts.
std::optional<int> AssemblyTrigger::KindOf(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kParts)); ++i)
    if (name.find(kParts[i].kind) != std::string_view::npos) return i;
  return std::nullopt;
}

// `kind` must be a valid place in kParts; it is not checked. A kind without an entry reads as 0
// and adds none to the map.
int AssemblyTrigger::Count(int kind) const {
  const auto it = itemCounts.find(kParts[kind].kind);
  return it == itemCounts.end() ? 0 : it->second;
}

bool AssemblyTrigger::CanInteract(const engine::SceneObject* obj) { return obj && KindOf(obj->Name()).has_value(); }

void AssemblyTrigger::OnStart() {
  ShowIndicator(false);
  // try_emplace leaves an existing entry alone, so a count made before this runs is kept.
  for (const PartKind& part : kParts) itemCounts.try_emplace(part.kind, 0);
}

void AssemblyTrigger::OnUpdate() { ShowIndicator(CanInteract(kitchen::CarriedObject())); }

void AssemblyTrigger::ShowIndicator(bool shown) {
  if (indicatorAnimator) indicatorAnimator->SetEnabled(shown);
  kitchen::SetMeshShown(indicatorMesh, shown);
}

void AssemblyTrigger::Interact() {
  PickupSystem* hand = PickupSystem::Instance();
  const engine::SceneObject* part = hand ? hand->GetCarriedObject() : nullptr;
  if (!CanInteract(part)) return;
  // The name is read from the part itself, so the counting has to come before the destroying.
  HandleItem(part->Name());
  hand->DestroyCarriedObject();
}

void AssemblyTrigger::OnTriggerEnter(engine::Collider& other) {
  // The collider may belong to a child of a rigid body; the body's object is then the one whose
  // name and tag count.
  engine::RigidBody* body = other.AttachedRigidBody();
  engine::SceneObject& part = body ? body->Object() : other.Object();
  // A part already used up can still be in the world while its destruction is pending; without the
  // first test another trigger entry would count it twice.
  if (part.IsDestroyPending() || !part.CompareTag(InteractionController::kPickableTag) || !CanInteract(&part)) return;
  HandleItem(part.Name());
  PickupSystem* hand = PickupSystem::Instance();
  // A part can enter the volume while still in the hand. It then goes through the hand, which lets
  // go of it as well as destroying it.
  if (hand && hand->GetCarriedObject() == &part)
    hand->DestroyCarriedObject();
  else
    GetWorld().Destroy(part);
}

void AssemblyTrigger::HandleItem(const std::string& itemName) {
  if (const std::optional<int> kind = KindOf(itemName)) {
    if (ingredientManager) ingredientManager->DecreaseIngredient(*kind);
    // The count is not capped at `needed`: a fourth metal piece makes it 4 of 3, which
    // CheckFinalAssembly accepts as enough.
    ++itemCounts[kParts[*kind].kind];
    kitchen::TickOpenRow(kAssemblyTask, *kind, kParts[*kind].checklistId, std::nullopt);
    engine::Log::Info(engine::Str("Parça eklendi: ", kParts[*kind].kind, " (", Count(*kind), "/",
                                  kParts[*kind].needed, ")"));
  }
  if (mainAudioSource && addItemClip) mainAudioSource->PlayOneShot(addItemClip);
  if (!smokePrefab.empty())
    GetWorld().Instantiate(smokePrefab, GetTransform().Position() + engine::Vec3(0, kSmokeHeight, 0),
                           engine::math::Identity());
  CheckFinalAssembly();
}

void AssemblyTrigger::CheckFinalAssembly() {
  if (isFinalized) return;
  for (int i = 0; i < static_cast<int>(std::size(kParts)); ++i)
    if (Count(i) < kParts[i].needed) return;
  isFinalized = true;
  // Every row ticks on the first part of its kind, so the last rows can close task 5 before the
  // last metal piece is in; nothing else shows after it, and the hunt must still be asked for.
  TaskManager* tasks = TaskManager::Instance();
  // Example: one part of each kind ticks all four rows with the metal at 1 of 3. If task 5 has
  // closed by the time the third piece arrives, task 6 is shown directly; while it is open or
  // still closing, the request goes through ShowTaskAfter.
  const bool closedBeforeLastPart = tasks && tasks->CurrentTaskID() == -1 && !tasks->IsClosingTask() &&
                                    tasks->LastHiddenTaskID() == kAssemblyTask;
  if (closedBeforeLastPart)
    tasks->ShowTask(kNextTask);
  else
    kitchen::ShowTaskAfter(kAssemblyTask, kNextTask);
  Object().SetLayer(engine::Layers::Define(kUntargetedLayer));
  kitchen::SetShown(finalObjectToActivate, true);
  if (finalParticles) finalParticles->Play();
  if (mainAudioSource && finalClip) mainAudioSource->PlayOneShot(finalClip);
  engine::Log::Info("Elektronik montaj tamamlandı!");
}

// One part is enough here, in step with HandleItem ticking the row on the first of its kind; an
// unknown row is not done.
bool AssemblyTrigger::IsStepDone(std::string_view checklistID) const {
  for (int i = 0; i < static_cast<int>(std::size(kParts)); ++i)
    if (checklistID == kParts[i].checklistId) return Count(i) > 0;
  return false;
}

// Gives no successor for task 5 until the station is finalized, even if its rows are all ticked.
std::optional<int> AssemblyTrigger::NextTaskAfter(int taskID) const {
  if (taskID == kAssemblyTask && isFinalized) return kNextTask;
  return std::nullopt;
}

void AssemblyTrigger::Report(engine::ReportFields& fields) const {
  fields.Set("isFinalized", isFinalized);
  engine::ReportObject counts;
  for (int i = 0; i < static_cast<int>(std::size(kParts)); ++i)
    counts.fields.emplace_back(kParts[i].kind, engine::ReportValue{static_cast<long long>(Count(i))});
  fields.Set("itemCounts", engine::ReportValue{std::move(counts)});
}

}  // namespace game
