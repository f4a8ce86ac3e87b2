#pragma once
// A box with a fixed number of pide slots. While the player carries a pide ("Pide"), every
// empty slot of every box shows its placeholder; using a box with a pide in hand puts it into
// the next free slot. The last slot makes the box full ("pide_koy", the end of task 3); only
// full boxes go on the truck bed. Used otherwise, the box itself is picked up, and the pide in
// it ride on the carried layer with it. The object is named "PideBox" and tagged "Interactable".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"
#include "game/tasks/TaskManager.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class PideBox : public engine::Component, public IInteractable, public ITutorialStep {
 public:
  static constexpr const char* kBoxName = "PideBox";
  static constexpr const char* kBoxTag = "Interactable";

  std::vector<engine::Ref<engine::SceneObject>> ghostPideSlots;  // placeholders, in filling order
  std::vector<engine::Ref<engine::SceneObject>> realPideSlots;   // pide models; their count is the capacity
  std::string pideObjectName = "Pide";
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr pideAddedSound;

  bool CanInteract(const engine::SceneObject* carriedObj) override;
  void Interact() override;
  // The shown pide models onto "CarriedItem" / back to their own layers (the hand lets go).
  void OnPickedUp();
  void OnDropped();

  bool IsStepDone(std::string_view checklistID) const override;
  std::optional<int> NextTaskAfter(int taskID) const override;

  bool IsFull() const { return isFull_; }
  int CurrentPideCount() const { return currentPideCount_; }
  int Capacity() const { return static_cast<int>(realPideSlots.size()); }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void PutPide(engine::SceneObject& pide);
  bool IsShown(size_t slot) const;

  int currentPideCount_ = 0;
  std::vector<int> originalLayers_;
  bool isFull_ = false;
};

}  // namespace game
