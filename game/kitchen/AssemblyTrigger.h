#pragma once
// The electronics assembly station of task 5. Parts found in the level are handed in by using
// the station while carrying one, or by throwing one into its trigger volume: three metal pieces
// ("Metal Things"), a wire spool, a battery pack and an electronic card, each recognised by a part
// of its name. Every part is used up with a sound and a puff of smoke and counted; the first of
// each kind ticks its row. With all parts in the station completes once: the final object comes
// on with particles and a sound, the station leaves the interaction ray's layers, and task 6 is
// asked for. An indicator points the player here while a part is carried.
#include <map>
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
class AudioSource;
class ParticleEffect;
class SceneObject;
}  // namespace engine

namespace game {

class IngredientManager;

class AssemblyTrigger : public engine::Component, public IInteractable, public ITutorialStep {
 public:
  struct PartKind {
    const char* kind;         // matched as part of the object's name
    int needed;
    const char* checklistId;  // its row of task 5, at the same place as the kind here
  };
  // In checking order; the place of a kind is also its counter on the station's panel.
  static constexpr PartKind kParts[] = {{"Metal Things", 3, "metal_al"},
                                        {"Wire Spool", 1, "kablo_al"},
                                        {"Battery Pack", 1, "batarya_al"},
                                        {"Electronic Card", 1, "kart_al"}};
  static constexpr int kAssemblyTask = 5;
  static constexpr int kNextTask = 6;
  static constexpr const char* kUntargetedLayer = "RaycastNull";
  static constexpr float kSmokeHeight = 0.5f;

  engine::Ref<engine::Animator> indicatorAnimator;  // runs only while a part is carried
  engine::Ref<engine::SceneObject> indicatorMesh;   // its mesh shows only while a part is carried
  engine::Ref<IngredientManager> ingredientManager;  // counters in the order of kParts
  std::string smokePrefab;                           // template of the puff per part
  engine::Ref<engine::AudioSource> mainAudioSource;
  engine::AudioClipPtr addItemClip;
  engine::AudioClipPtr finalClip;
  engine::Ref<engine::SceneObject> finalObjectToActivate;
  engine::Ref<engine::ParticleEffect> finalParticles;
  std::map<std::string, int> itemCounts;  // parts handed in, by kind
  bool isFinalized = false;

  // True for an object whose name contains one of the four kinds.
  bool CanInteract(const engine::SceneObject* obj) override;
  // Hands in the carried part.
  void Interact() override;
  // Counts one part by the name of its object.
  void HandleItem(const std::string& itemName);
  void CheckFinalAssembly();

  bool IsStepDone(std::string_view checklistID) const override;
  std::optional<int> NextTaskAfter(int taskID) const override;

  void OnTriggerEnter(engine::Collider& other) override;
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The place in kParts of the first kind that `name` contains, or none.
  static std::optional<int> KindOf(std::string_view name);
  int Count(int kind) const;
  void ShowIndicator(bool shown);
};

}  // namespace game
