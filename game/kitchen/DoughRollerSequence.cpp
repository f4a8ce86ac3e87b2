/*
 * Leads a dough through three uses of the station: placing it, then rolling it twice with the pin.
 * doughPlaced_ and rollerStage_ hold the progress, and rollerBusy_ makes CanInteract refuse
 * everything between a roll and the pin's return. Each use consumes the held object, and Roll
 * starts a delayed sequence that brings a new pin. SpawnNewSetAfterDelay swaps the whole set for a
 * new copy and hands over what must outlive this one: rolledOut_ and a pin still owed.
 */
#include "game/kitchen/DoughRollerSequence.h"

#include "engine/anim/Animator.h"
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {
namespace {

constexpr const char* kDough = "Dough";
constexpr const char* kRoller = "Roller";
constexpr int kRollTask = 1, kBakeTask = 2;

}  // namespace

bool DoughRollerSequence::CanInteract(const engine::SceneObject* carriedObj) {
  if (rollerBusy_ || !carriedObj) return false;
  // The whole name must match, so an object called "Roller (1)" is refused; before the dough lies
  // here the pin is refused too.
  return carriedObj->Name() == (doughPlaced_ ? kRoller : kDough);
}

void DoughRollerSequence::Interact() {
  const engine::SceneObject* carried = kitchen::CarriedObject();
  if (!carried) return;
  const std::string& name = carried->Name();
  if (!doughPlaced_) {
    if (name != kDough) return;
    doughPlaced_ = true;
    kitchen::SetMeshShown(ghostDough, false);
    kitchen::SetMeshShown(realDough, true);
    PlaySound(addedSound);
    if (ingredientManager)
      ingredientManager->DecreaseIngredient(0);
    else
      engine::Log::Warning(engine::Str("roller station ", kitchen::Where(Object()), " has no counter panel"));
    // `name` comes from the carried object, so the object is destroyed only after the name has
    // been used.
    PickupSystem::Instance()->DestroyCarriedObject();
    engine::Log::Info("?? Hamur yerleştirildi.");
    return;
  }
  if (name != kRoller) return;
  Roll();
}

void DoughRollerSequence::Roll() {
  kitchen::SetMeshShown(realDough, false);
  // Closes the station until RespawnRollerAfterDelay opens it again.
  rollerBusy_ = true;
  if (rollerStage_ == 0) {
    if (animator) animator->SetTrigger("1");
    PlaySound(addedSound);
    PlaySound(firstRollerSound);
    rollerStage_ = 1;
    engine::Log::Info("?? İlk roller animasyonu tetiklendi.");
  } else if (rollerStage_ == 1) {
    if (animator) animator->SetTrigger("2");
    PlaySound(secondRollerSound);
    rollerStage_ = 2;
    // Set before ShowTaskAfter, so NextTaskAfter already answers 2 for task 1 if it is asked
    // during that call.
    rolledOut_ = true;
    engine::Log::Info("?? İkinci roller animasyonu tetiklendi.");
    kitchen::ShowTaskAfter(kRollTask, kBakeTask);
  }
  PickupSystem::Instance()->DestroyCarriedObject();
  // Kept in game time so that a replaced station can pass on the rest of the wait: a pin due at 12
  // s with the swap at 10.5 s leaves 1.5 s for the copy, and one overdue leaves 0.
  pinDueAt_ = engine::Time::GameTime() + kFreshRollerDelay;
  StartSequence(RespawnRollerAfterDelay(kFreshRollerDelay));
}

engine::Sequence DoughRollerSequence::RespawnRollerAfterDelay(float delay) {
  co_await engine::Wait(delay);
  if (!rollerPrefab.empty() && rollerRespawnPoint) {
    const engine::Transform& point = rollerRespawnPoint->GetTransform();
    if (engine::SceneObject* pin = GetWorld().Instantiate(rollerPrefab, point.Position(), point.Rotation())) {
      pin->SetName(kRoller);
      engine::Log::Info("?? Roller yeniden sahneye geldi.");
    }
  }
  // Cleared even when no pin could be created, or the station would refuse every use from then on.
  rollerBusy_ = false;
}

engine::Sequence DoughRollerSequence::SpawnNewSetAfterDelay(float delay) {
  co_await engine::Wait(delay);  // a wait of 0 is the next frame
  engine::SceneObject* copy = kitchen::ReplaceWithTemplate(prefabNameInResources, objectToDestroy);
  if (!copy) {
    engine::Log::Error(engine::Str("? MixingBowl prefabı veya silinecek obje bulunamadı. (", kitchen::Where(Object()),
                                   ", template \"", prefabNameInResources, "\")"));
    co_return;
  }
  if (auto* fresh = copy->GetComponentInChildren<DoughRollerSequence>(true)) {
    // The copy starts with its own fresh state; without this line NextTaskAfter would no longer
    // name task 2 once the set had been replaced.
    fresh->rolledOut_ = rolledOut_;
    // The pin this station still owes goes with its copy, or it would be lost with this one.
    if (rollerBusy_)
      fresh->StartSequence(fresh->RespawnRollerAfterDelay(static_cast<float>(std::max(0.0, pinDueAt_ - engine::Time::GameTime()))));
  }
  engine::Log::Info("?? MixingBowl sıfırlandı.");
}

void DoughRollerSequence::PlaySound(const engine::AudioClipPtr& clip) const {
  kitchen::PlayAt(*this, clip);
}

// No checklist row is ever reported as done from here; the station's progress shows only through
// NextTaskAfter.
bool DoughRollerSequence::IsStepDone(std::string_view /*checklistID*/) const { return false; }

std::optional<int> DoughRollerSequence::NextTaskAfter(int taskID) const {
  if (rolledOut_ && taskID == kRollTask) return kBakeTask;
  return std::nullopt;
}

void DoughRollerSequence::Report(engine::ReportFields& fields) const {
  fields.Set("doughPlaced", doughPlaced_);
  fields.Set("rollerStage", rollerStage_);
  fields.Set("rollerBusy", rollerBusy_);
}

}  // namespace game
