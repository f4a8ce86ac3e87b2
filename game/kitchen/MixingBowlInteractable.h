#pragma once
// The mixing bowl, first station of the chain. Flour ("Flour"), a broken egg ("BrokenEgg") and a
// whisk ("Whisk") go in, one at a time, in any order, each once. With all three in, the bowl
// whisks: at once when the whisk comes last, else 2.5 s after the flour or 1.2 s after the egg,
// whichever came last. 3 s after the whisking starts a fresh whisk is placed and "karistir"
// ticks, which ends task 0. Taking the dough swaps the whole bowl for a fresh "MixingBowl".
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"
#include "game/tasks/TaskManager.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class IngredientManager;

class MixingBowlInteractable : public engine::Component, public IInteractable, public ITutorialStep {
 public:
  static constexpr const char* kTemplateName = "MixingBowl";
  static constexpr float kFlourWhiskDelay = 2.5f;
  static constexpr float kEggWhiskDelay = 1.2f;
  static constexpr float kFreshWhiskDelay = 3.0f;

  engine::Ref<engine::Animator> animator;  // triggers "flour", "egg", "whisk"
  engine::Ref<IngredientManager> ingredientManager;  // 0 the egg, 1 the flour, 2 the whisk
  engine::AudioClipPtr flourSound;
  engine::AudioClipPtr eggSound;
  engine::AudioClipPtr whiskSound;
  engine::AudioClipPtr addedSound;
  engine::Ref<engine::SceneObject> whiskRenderer;  // the whisk shown waiting in the bowl
  engine::Ref<engine::SceneObject> objectToDestroy;
  std::string whiskPrefab;  // template of the fresh whisk
  engine::Ref<engine::SceneObject> whiskSpawnPoint;

  bool CanInteract(const engine::SceneObject* carriedObj) override;
  void Interact() override;
  // Swaps the bowl for a fresh copy of "MixingBowl" (the dough was taken).
  void ResetBowlWithReplacement();

  bool IsStepDone(std::string_view checklistID) const override;
  std::optional<int> NextTaskAfter(int taskID) const override;

  bool FlourAdded() const { return flourAdded_; }
  bool EggAdded() const { return eggAdded_; }
  bool WhiskAdded() const { return whiskAdded_; }
  bool WhiskAnimationPlayed() const { return whiskAnimationPlayed_; }
  bool WhiskReadyBeforeIngredients() const { return whiskReadyBeforeIngredients_; }
  // Game-clock time of a delayed whisking, -1 for none.
  double WhiskDelayedTriggerTime() const { return whiskDelayedTriggerTime_; }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void AddIngredient(const char* trigger, int counter, const engine::AudioClipPtr& sound, bool& added,
                     const char* item);
  void CheckWhiskDelayedTrigger(std::string_view lastAddedItem);
  void StartWhisking();
  void PlaySound(const engine::AudioClipPtr& clip) const;
  void Decrease(int counter) const;
  engine::Sequence SpawnWhiskAfterDelay(float delay);

  bool flourAdded_ = false;
  bool eggAdded_ = false;
  bool whiskAdded_ = false;
  bool whiskAnimationPlayed_ = false;
  bool whiskReadyBeforeIngredients_ = false;
  double whiskDelayedTriggerTime_ = -1;
  // A whisk came back after mixing, in this bowl or in one it replaced.
  bool mixed_ = false;
};

}  // namespace game
