/*
 * Collects flour, a broken egg and a whisk in any order, then runs the whisking once. Interact
 * consumes the carried item and records it in a flag. If the whisk comes last, whisking starts at
 * once; otherwise the last ingredient sets a time that OnUpdate waits for. Both paths meet in
 * StartWhisking, whose sequence later puts out a fresh whisk, sets mixed_ and ticks the task row.
 */
#include "game/kitchen/MixingBowlInteractable.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {
namespace {

constexpr const char* kFlour = "Flour";
constexpr const char* kBrokenEgg = "BrokenEgg";
constexpr const char* kWhisk = "Whisk";
// Positions in the panel's `ingredients` list; the two must be reordered together or the wrong row
// counts down.
constexpr int kEggCounter = 0, kFlourCounter = 1, kWhiskCounter = 2;
// kMixRow and kMixRowId must name the same row: the first is tested for being open, the second is
// ticked.
constexpr int kMixTask = 0, kMixRow = 2, kRollTask = 1;
constexpr const char* kMixRowId = "karistir";

}  // namespace

void MixingBowlInteractable::OnStart() { kitchen::SetShown(whiskRenderer, false); }

bool MixingBowlInteractable::CanInteract(const engine::SceneObject* carriedObj) {
  if (!carriedObj) return false;
  const std::string& name = carriedObj->Name();
  // The added flags are not consulted here. A second flour is accepted, matches no branch in
  // Interact and stays in the hand.
  return name == kFlour || name == kBrokenEgg || name == kWhisk;
}

void MixingBowlInteractable::Interact() {
  const engine::SceneObject* carried = kitchen::CarriedObject();
  if (!carried) return;
  const std::string name = carried->Name();
  if (name == kFlour && !flourAdded_) {
    AddIngredient("flour", kFlourCounter, flourSound, flourAdded_, kFlour);
  } else if (name == kBrokenEgg && !eggAdded_) {
    AddIngredient("egg", kEggCounter, eggSound, eggAdded_, kBrokenEgg);
  } else if (name == kWhisk && !whiskAdded_) {
    Decrease(kWhiskCounter);
    whiskAdded_ = true;
    // Instance() cannot be null here, since the carried object was obtained through it.
    PickupSystem::Instance()->DestroyCarriedObject();
    if (flourAdded_ && eggAdded_) {
      StartWhisking();
      PlaySound(addedSound);
    } else {
      kitchen::SetShown(whiskRenderer, true);
      PlaySound(addedSound);
      // Lets CheckWhiskDelayedTrigger schedule the whisking when the missing ingredients arrive.
      whiskReadyBeforeIngredients_ = true;
    }
  }
  engine::Log::Info(engine::Str("✅ Etkileşim başarılı: ", Object().Name()));
}

// Flour or the egg goes in: its animation, its counter, its sound and the common one.
void MixingBowlInteractable::AddIngredient(const char* trigger, int counter, const engine::AudioClipPtr& sound,
                                           bool& added, const char* item) {
  if (animator) animator->SetTrigger(trigger);
  Decrease(counter);
  PlaySound(sound);
  PlaySound(addedSound);
  // `added` refers to flourAdded_ or eggAdded_ and must be set before CheckWhiskDelayedTrigger,
  // which needs both to be true.
  added = true;
  PickupSystem::Instance()->DestroyCarriedObject();
  CheckWhiskDelayedTrigger(item);
}

void MixingBowlInteractable::CheckWhiskDelayedTrigger(std::string_view lastAddedItem) {
  // Lets through only the ingredient that completes the bowl. For whisk, egg, flour: the egg
  // returns here because flourAdded_ is false, then the flour sets the time to now plus
  // kFlourWhiskDelay.
  if (!whiskReadyBeforeIngredients_ || !flourAdded_ || !eggAdded_ || whiskAnimationPlayed_) return;
  if (lastAddedItem == kFlour)
    whiskDelayedTriggerTime_ = engine::Time::GameTime() + kFlourWhiskDelay;
  else if (lastAddedItem == kBrokenEgg)
    whiskDelayedTriggerTime_ = engine::Time::GameTime() + kEggWhiskDelay;
}

void MixingBowlInteractable::OnUpdate() {
  // A time of 0 or less means nothing is scheduled.
  if (whiskDelayedTriggerTime_ <= 0 || engine::Time::GameTime() < whiskDelayedTriggerTime_ || whiskAnimationPlayed_)
    return;
  StartWhisking();
  whiskDelayedTriggerTime_ = -1;
  // Hides the whisk that Interact showed while ingredients were missing.
  kitchen::SetShown(whiskRenderer, false);
}

// The whisk sound, the "whisk" animation and the fresh whisk 3 s later.
void MixingBowlInteractable::StartWhisking() {
  if (animator) animator->SetTrigger("whisk");
  PlaySound(whiskSound);
  // Stops CheckWhiskDelayedTrigger and OnUpdate from starting the whisking again.
  whiskAnimationPlayed_ = true;
  StartSequence(SpawnWhiskAfterDelay(kFreshWhiskDelay));
}

engine::Sequence MixingBowlInteractable::SpawnWhiskAfterDelay(float delay) {
  co_await engine::Wait(delay);
  // Looked up after the wait, because the spawn point may disappear during it.
  engine::SceneObject* point = whiskSpawnPoint.Get();
  engine::SceneObject* whisk =
      whiskPrefab.empty() || !point
          ? nullptr
          : GetWorld().Instantiate(whiskPrefab, point->GetTransform().Position(), point->GetTransform().Rotation());
  if (!whisk) {
    engine::Log::Warning(engine::Str("❌ Whisk prefabı ya da spawn noktası eksik. (", kitchen::Where(Object()), ")"));
    // Leaves mixed_ false, so without a fresh whisk the mixing step does not count as done.
    co_return;
  }
  // CanInteract and Interact recognise the whisk by this name.
  whisk->SetName(kWhisk);
  engine::Log::Info("🥄 Whisk animasyon sonrası sahneye eklendi.");
  // Kept apart from the panel: if another task is shown, the call below does nothing, and
  // IsStepDone and NextTaskAfter still answer from this flag.
  mixed_ = true;
  kitchen::TickOpenRow(kMixTask, kMixRow, kMixRowId, kRollTask);
}

void MixingBowlInteractable::ResetBowlWithReplacement() {
  engine::SceneObject* copy = kitchen::ReplaceWithTemplate(kTemplateName, objectToDestroy);
  if (!copy) {
    engine::Log::Error(engine::Str("❌ Prefab Resources klasöründe bulunamadı ya da silinecek obje eksik. (",
                                   kitchen::Where(Object()), ")"));
    return;
  }
  engine::Log::Info(engine::Str("🍲 Yeni karıştırma kabı sahneye eklendi: ", copy->Name()));
  // Hands the finished step to the new bowl, which would otherwise answer the task queries as if
  // nothing had been mixed.
  if (auto* fresh = copy->GetComponentInChildren<MixingBowlInteractable>(true)) fresh->mixed_ = mixed_;
}

bool MixingBowlInteractable::IsStepDone(std::string_view checklistID) const {
  return mixed_ && checklistID == kMixRowId;
}

std::optional<int> MixingBowlInteractable::NextTaskAfter(int taskID) const {
  if (mixed_ && taskID == kMixTask) return kRollTask;
  return std::nullopt;
}

void MixingBowlInteractable::PlaySound(const engine::AudioClipPtr& clip) const {
  kitchen::PlayAt(*this, clip);
}

void MixingBowlInteractable::Decrease(int counter) const {
  // A missing panel only costs a warning; the ingredient still goes in.
  if (ingredientManager)
    ingredientManager->DecreaseIngredient(counter);
  else
    engine::Log::Warning(engine::Str("mixing bowl ", kitchen::Where(Object()), " has no counter panel"));
}

void MixingBowlInteractable::Report(engine::ReportFields& fields) const {
  fields.Set("flourAdded", flourAdded_);
  fields.Set("eggAdded", eggAdded_);
  fields.Set("whiskAdded", whiskAdded_);
  fields.Set("whiskAnimationPlayed", whiskAnimationPlayed_);
  fields.Set("whiskReadyBeforeIngredients", whiskReadyBeforeIngredients_);
  fields.Set("whiskDelayedTriggerTime", whiskDelayedTriggerTime_);
}

}  // namespace game
