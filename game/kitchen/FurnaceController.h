#pragma once
// The wood-fired furnace, one per scene (Instance; a later one takes over). Pieces of wood
// ("Wood", tagged "Pickable") dropped or thrown into its trigger volume count up; the last of
// `requiredWoodCount` lights the fire ("odun_koy") for `burnDuration` seconds, shown as mm:ss
// over the furnace. A rolled dough inside bakes while the fire burns (DoughBakeTimer). When the
// fire goes out the furnace needs wood again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/tasks/TaskManager.h"

namespace engine {
class AudioSource;
class Label;
class ParticleEffect;
class SceneObject;
}  // namespace engine

namespace game {

class IngredientManager;

class FurnaceController : public engine::Component, public ITutorialStep {
 public:
  static constexpr int kWoodBackPerFire = 3;  // the wood counter goes back up by 3 when a fire dies

  static FurnaceController* Instance();

  float burnDuration = 180;
  int requiredWoodCount = 3;
  engine::Ref<engine::SceneObject> fireEffectObject;
  engine::Ref<engine::AudioSource> fireAudio;
  engine::Ref<engine::Label> timeText;
  engine::Ref<IngredientManager> ingredientManager;  // counter 0 is the wood
  engine::AudioClipPtr addWoodSound;
  engine::AudioClipPtr furnaceStartSound;
  engine::Ref<engine::ParticleEffect> woodAddParticle;

  void StartFire();
  void StopFire();
  void UpdateTimeText();
  // "mm:ss" of whole minutes and seconds (179.5 s shows 02:59).
  static std::string FormatBurnTime(float seconds);
  // A dough baked into a pide here.
  void CountBakedPide() { ++piesBaked_; }

  bool IsBurning() const { return isBurning_; }
  int CurrentWoodCount() const { return currentWoodCount_; }
  float BurnTimer() const { return burnTimer_; }
  engine::AudioSource* OneShotSource() const { return oneShotSource_.Get(); }

  bool IsStepDone(std::string_view checklistID) const override;
  std::optional<int> NextTaskAfter(int taskID) const override;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void TakeWood(engine::SceneObject& wood);

  engine::Ref<engine::AudioSource> oneShotSource_;
  int currentWoodCount_ = 0;
  float burnTimer_ = 0;
  bool isBurning_ = false;
  bool everLit_ = false;
  int piesBaked_ = 0;
  // Wood refused while in the hand; it counts once it is let go inside the volume.
  std::vector<engine::Ref<engine::SceneObject>> refusedWood_;
};

}  // namespace game
