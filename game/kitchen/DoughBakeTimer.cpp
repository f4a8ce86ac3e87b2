/*
 * Bakes by adding up frame time: the trigger events only record whether the dough is in the
 * furnace, and OnUpdate checks that flag and the fire each frame before bakeTimer_ grows.
 * bakeTimer_ is never set back, so every pause resumes where it stopped. Once requiredBakeTime is
 * reached, Bake creates the results, pays, reports to the furnace and the task list, and destroys
 * the dough.
 */
#include "game/kitchen/DoughBakeTimer.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/economy/MoneyController.h"
#include "game/kitchen/FurnaceController.h"
#include "game/kitchen/KitchenSupport.h"
#include "game/language/ScreenTexts.h"

namespace game {
namespace {

constexpr int kBakeTask = 2, kPideRow = 1, kBoxTask = 3;
constexpr const char* kPideRowId = "pide_yap";

// The furnace is known by its component on the collider's own object; a volume on a child object
// would not be recognised.
bool IsFurnace(const engine::Collider& volume) { return volume.Object().GetComponent<FurnaceController>() != nullptr; }

}  // namespace

void DoughBakeTimer::OnTriggerEnter(engine::Collider& other) {
  if (!IsFurnace(other)) return;
  isInFurnace_ = true;
  engine::Log::Info("?? Hamur fırına girdi.");
}

void DoughBakeTimer::OnTriggerExit(engine::Collider& other) {
  if (!IsFurnace(other)) return;
  isInFurnace_ = false;
  engine::Log::Info("?? Hamur fırından çıktı.");
  ClearCountdown();
}

void DoughBakeTimer::OnUpdate() {
  const FurnaceController* furnace = FurnaceController::Instance();
  // Checked every frame because no trigger event tells of the fire going out; the label is emptied
  // in the same frame that baking pauses.
  if (!isInFurnace_ || !furnace || !furnace->IsBurning() || hasBaked_) {
    ClearCountdown();
    return;
  }
  bakeTimer_ += engine::Time::DeltaTime();
  // Example with 10 s required: at 9.2 s baked 0.8 s remain and the label shows 1; at 10 s nothing
  // remains, so the label is emptied and Bake runs.
  const float remaining = requiredBakeTime - bakeTimer_;
  if (remaining > 0)
    ShowCountdown(remaining);
  else
    ClearCountdown();
  if (bakeTimer_ >= requiredBakeTime) Bake();
}

std::string DoughBakeTimer::FormatCountdown(float remainingSeconds) {
  // Rounding up keeps the label from showing 0 while any time is left.
  return Say(ScreenText::BakeCountdown, {std::to_string(static_cast<int>(std::ceil(remainingSeconds)))});
}

void DoughBakeTimer::ShowCountdown(float remainingSeconds) {
  if (countdownText) countdownText->SetText(FormatCountdown(remainingSeconds));
}

void DoughBakeTimer::ClearCountdown() {
  if (countdownText) countdownText->SetText("");
}

void DoughBakeTimer::Bake() {
  // Stops OnUpdate from baking a second time should it run again before the object is gone.
  hasBaked_ = true;
  ClearCountdown();
  engine::World& world = GetWorld();
  const engine::Vec3 position = GetTransform().Position();
  const engine::Quat rotation = GetTransform().Rotation();
  if (!bakedBreadPrefab.empty())
    if (engine::SceneObject* pide = world.Instantiate(bakedBreadPrefab, position, rotation)) pide->SetName("Pide");
  if (!smokeParticlePrefab.empty()) world.Instantiate(smokeParticlePrefab, position, rotation);
  if (bakeSoundClip) {
    // The sound gets an object of its own because the dough is destroyed at the end of this method
    // and a source on it would go too.
    engine::SceneObject& sound = world.CreateObject("BakeSound");
    sound.GetTransform().SetPosition(position);
    engine::AudioSource& source = kitchen::AddPositionalSource(sound);
    source.clip = bakeSoundClip;
    source.Play();
    // Delayed past the end of the clip: a 2 s clip keeps its object for 2.5 s.
    world.Destroy(sound, bakeSoundClip->Length() + kSoundLinger);
  }
  // A missing wallet costs only the reward; the furnace's count and the task row still follow.
  if (MoneyController* wallet = MoneyController::Instance())
    wallet->UpdateMoney(kBakeReward);
  else
    engine::Log::Warning(engine::Str("dough ", kitchen::Where(Object()), " baked with no wallet in the scene"));
  if (FurnaceController* furnace = FurnaceController::Instance()) furnace->CountBakedPide();
  kitchen::TickOpenRow(kBakeTask, kPideRow, kPideRowId, kBoxTask);
  world.Destroy(Object());
  engine::Log::Info("?? Hamur pişti ! Pide + Smoke + Ses!");
}

void DoughBakeTimer::Report(engine::ReportFields& fields) const {
  fields.Set("bakeTimer", bakeTimer_);
  fields.Set("isInFurnace", isInFurnace_);
  fields.Set("hasBaked", hasBaked_);
  fields.Set("countdownText", countdownText ? std::string_view(countdownText->text) : std::string_view());
}

}  // namespace game
