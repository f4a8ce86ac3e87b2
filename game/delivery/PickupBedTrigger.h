#pragma once
// The delivery truck's bed: a trigger volume that takes each full pide box let go on it (never
// one still in the hands), shows a box prop in the next free place with a puff of smoke, pays
// 150, counts the box down on the bed's counter and, while task 4 is shown, asks for task 5.
// It holds three boxes until the truck empties it at the end of its route (ClearAllBoxes). An
// indicator over the bed plays while the player carries a full box.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/tasks/TaskManager.h"

namespace engine {
class Animator;
class AudioSource;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class IngredientManager;

class PickupBedTrigger : public engine::Component, public ITutorialStep {
 public:
  static constexpr int kPayPerBox = 150;
  static constexpr float kSecondSoundMaxDistance = 7;

  engine::Ref<engine::Animator> indicatorAnimator;
  engine::Ref<engine::MeshRenderer> indicatorMesh;
  std::vector<engine::Ref<engine::SceneObject>> boxSlots;  // slot i shows the (i+1)-th box
  engine::Ref<IngredientManager> ingredientManager;        // counter 0: boxes still wanted
  std::string smokePrefab;                                 // template of the smoke at a slot
  engine::Ref<engine::AudioSource> mainAudioSource;
  engine::AudioClipPtr mainClip;
  engine::AudioClipPtr secondClip;

  // Empties the bed: hides the shown props and gives the counter its boxes back.
  void ClearAllBoxes();

  bool IsStepDone(std::string_view checklistID) const override;
  std::optional<int> NextTaskAfter(int taskID) const override;

  int CurrentBoxCount() const { return currentBoxCount_; }
  int MaxBoxCount() const { return maxBoxCount_; }
  int MoneyPaid() const { return moneyPaid_; }
  bool IndicatorShown() const { return indicatorShown_; }
  engine::AudioSource* SelfCreatedAudioSource() const { return selfCreatedAudioSource_.Get(); }

  void OnTriggerStay(engine::Collider& other) override;
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool Accepts(const engine::SceneObject& object) const;
  void Take(engine::SceneObject& box);
  void ShowIndicator(bool shown);

  engine::Ref<engine::AudioSource> selfCreatedAudioSource_;
  engine::Ref<engine::SceneObject> lastTaken_;  // until it is gone at the end of the frame
  int currentBoxCount_ = 0;
  const int maxBoxCount_ = 3;
  int boxesReceived_ = 0;  // over the whole level; the truck's clearing does not undo a delivery
  int moneyPaid_ = 0;
  bool indicatorShown_ = false;
};

}  // namespace game
