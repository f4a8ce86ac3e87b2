#pragma once
// The roller board, second station. A dough ("Dough") is laid where the placeholder shows; then
// the rolling pin ("Roller") is used on it twice, each use taking the pin, playing a rolling
// and placing a fresh pin 1 s later. The second rolling ends task 1. Taking the rolled dough
// swaps the whole station for a fresh copy of `prefabNameInResources` on the next frame.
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

class DoughRollerSequence : public engine::Component, public IInteractable, public ITutorialStep {
 public:
  static constexpr float kFreshRollerDelay = 1.0f;

  engine::Ref<engine::Animator> animator;            // triggers "1" and "2"
  engine::Ref<IngredientManager> ingredientManager;  // counter 0 is the dough
  engine::Ref<engine::SceneObject> ghostDough;
  engine::Ref<engine::SceneObject> realDough;
  engine::Ref<engine::SceneObject> rollerRespawnPoint;
  std::string rollerPrefab;  // template of the pin
  engine::AudioClipPtr addedSound;
  engine::AudioClipPtr firstRollerSound;
  engine::AudioClipPtr secondRollerSound;
  engine::Ref<engine::SceneObject> objectToDestroy;
  std::string prefabNameInResources = "DoughArea";

  bool CanInteract(const engine::SceneObject* carriedObj) override;
  void Interact() override;
  // Renews the station on the next frame (the rolled dough was taken).
  void StartNewSet() { StartSequence(SpawnNewSetAfterDelay(0)); }
  void ResetBowlWithReplacement() { StartNewSet(); }
  void PlaySound(const engine::AudioClipPtr& clip) const;

  bool IsStepDone(std::string_view checklistID) const override;
  std::optional<int> NextTaskAfter(int taskID) const override;

  bool DoughPlaced() const { return doughPlaced_; }
  int RollerStage() const { return rollerStage_; }
  bool RollerBusy() const { return rollerBusy_; }

  void Report(engine::ReportFields& fields) const override;

 private:
  void Roll();
  engine::Sequence RespawnRollerAfterDelay(float delay);
  engine::Sequence SpawnNewSetAfterDelay(float delay);

  bool doughPlaced_ = false;
  int rollerStage_ = 0;
  bool rollerBusy_ = false;
  double pinDueAt_ = 0;  // game time the fresh pin comes, while rollerBusy_
  // A dough was rolled out here, or at a station this one replaced.
  bool rolledOut_ = false;
};

}  // namespace game
