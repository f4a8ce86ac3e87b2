/*
 * Turns wood entering a trigger volume into a timed fire. The trigger callbacks decide which
 * bodies count, TakeWood consumes them, and the piece that completes the load calls StartFire.
 * From then on OnUpdate runs burnTimer_ down to zero and StopFire empties the count, so loading
 * can begin again. everLit_ and piesBaked_ are not cleared when a fire ends, which lets the task
 * queries keep their answers afterwards.
 */
#include "game/kitchen/FurnaceController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/interaction/InteractionController.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {
namespace {

constexpr const char* kWood = "Wood";
constexpr int kBakeTask = 2, kWoodRow = 0, kPideRow = 1, kBoxTask = 3;
constexpr const char* kWoodRowId = "odun_koy";
constexpr const char* kPideRowId = "pide_yap";

// The object of a body in the volume: its rigid body's, or the collider's own when it has none.
engine::SceneObject& BodyObject(engine::Collider& collider) {
  // Tag, name and the refused list are all checked on this one object, whichever collider of the
  // body touched the volume.
  if (engine::RigidBody* body = collider.AttachedRigidBody()) return body->Object();
  return collider.Object();
}

}  // namespace

FurnaceController* FurnaceController::Instance() { return engine::SingleInstance<FurnaceController>::Get(); }

void FurnaceController::OnCreate() { engine::SingleInstance<FurnaceController>::Replace(*this); }

void FurnaceController::OnStart() {
  oneShotSource_ = &kitchen::AddPositionalSource(Object());
  if (timeText) timeText->Object().SetActive(false);
}

void FurnaceController::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& wood = BodyObject(other);
  // Wood that arrives during a fire is neither consumed nor put in refusedWood_.
  if (!wood.CompareTag(InteractionController::kPickableTag) || wood.Name() != kWood || isBurning_) return;
  if (kitchen::IsCarried(wood)) {
    engine::Log::Info("? Odun eldeyken fırına atılamaz.");
    // One entry per object at most, so the single erase in OnTriggerStay forgets it completely.
    if (std::find(refusedWood_.begin(), refusedWood_.end(), &wood) == refusedWood_.end()) refusedWood_.emplace_back(&wood);
    return;
  }
  TakeWood(wood);
}

void FurnaceController::OnTriggerStay(engine::Collider& other) {
  engine::SceneObject& wood = BodyObject(other);
  auto refused = std::find(refusedWood_.begin(), refusedWood_.end(), &wood);
  if (refused == refusedWood_.end() || kitchen::IsCarried(wood)) return;
  // Erased before the arrival is replayed; an entry left behind would replay it on later stay
  // calls too.
  refusedWood_.erase(refused);
  OnTriggerEnter(other);  // let go inside the volume: it arrives now
}

void FurnaceController::TakeWood(engine::SceneObject& wood) {
  // Also the exit for a requiredWoodCount of 0 or less: no piece is consumed then, and wood cannot
  // light the fire.
  if (currentWoodCount_ >= requiredWoodCount) {
    engine::Log::Info("?? Fırın zaten yeterli odun aldı.");
    return;
  }
  ++currentWoodCount_;
  GetWorld().Destroy(wood);
  if (ingredientManager) ingredientManager->DecreaseIngredient(0);
  if (oneShotSource_ && addWoodSound) oneShotSource_->PlayOneShot(addWoodSound);
  if (woodAddParticle) woodAddParticle->Play();
  engine::Log::Info(engine::Str("?? Odun eklendi (", currentWoodCount_, "/", requiredWoodCount, ")"));
  // With 3 required, pieces one and two leave here and the third goes on to light the fire.
  if (currentWoodCount_ != requiredWoodCount) return;
  StartFire();
  // No next task is passed: lighting the fire only ticks the row, and NextTaskAfter moves on from
  // the bake task once a pide has been baked.
  kitchen::TickOpenRow(kBakeTask, kWoodRow, kWoodRowId, std::nullopt);
}

void FurnaceController::StartFire() {
  isBurning_ = true;
  everLit_ = true;
  // Must be set before UpdateTimeText below, which hides the label while the timer is at 0.
  // Calling StartFire during a fire puts the full duration back.
  burnTimer_ = burnDuration;
  kitchen::SetShown(fireEffectObject, true);
  if (fireAudio) fireAudio->Play();
  if (oneShotSource_ && furnaceStartSound) oneShotSource_->PlayOneShot(furnaceStartSound);
  UpdateTimeText();
}

void FurnaceController::OnUpdate() {
  if (!isBurning_) return;
  burnTimer_ -= engine::Time::DeltaTime();
  if (burnTimer_ <= 0) {
    // StopFire does not touch the timer, so the overshoot is cleared first and its UpdateTimeText
    // call hides the label.
    burnTimer_ = 0;
    StopFire();
    // Undoes the decreases made in TakeWood: a panel row that began at 3 and lost 3 pieces returns
    // to 3. The amount is a constant and does not follow requiredWoodCount.
    if (ingredientManager)
      for (int i = 0; i < kWoodBackPerFire; ++i) ingredientManager->IncreaseIngredient(0);
  }
  UpdateTimeText();
}

void FurnaceController::StopFire() {
  isBurning_ = false;
  currentWoodCount_ = 0;
  kitchen::SetShown(fireEffectObject, false);
  if (fireAudio) fireAudio->Stop();
  UpdateTimeText();
}

// Both parts round down: 125.7 s gives 2 minutes and 5 seconds, "02:05". During the last second
// the label reads "00:00" while the fire still burns.
std::string FurnaceController::FormatBurnTime(float seconds) {
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
  return text;
}

void FurnaceController::UpdateTimeText() {
  if (!timeText) return;
  if (burnTimer_ <= 0) {
    timeText->Object().SetActive(false);
    return;
  }
  timeText->Object().SetActive(true);
  timeText->SetText(FormatBurnTime(burnTimer_));
}

bool FurnaceController::IsStepDone(std::string_view checklistID) const {
  // Asks whether a fire was ever lit, not whether one burns now, so the row still counts as done
  // after the fire dies.
  return (checklistID == kWoodRowId && everLit_) || (checklistID == kPideRowId && piesBaked_ > 0);
}

std::optional<int> FurnaceController::NextTaskAfter(int taskID) const {
  if (taskID == kBakeTask && piesBaked_ > 0) return kBoxTask;
  return std::nullopt;
}

void FurnaceController::Report(engine::ReportFields& fields) const {
  fields.Set("currentWoodCount", currentWoodCount_);
  fields.Set("requiredWoodCount", requiredWoodCount);
  fields.Set("burnTimer", burnTimer_);
  fields.Set("isBurning", isBurning_);
  // A hidden label keeps its last text, so its active state is checked and an empty string
  // reported instead.
  fields.Set("timeText", timeText && timeText->Object().ActiveSelf() ? std::string_view(timeText->text) : "");
  fields.Set("piesBaked", piesBaked_);
}

}  // namespace game
