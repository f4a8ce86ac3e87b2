#pragma once
// The kitchen in a headless world with physics: the game's own task file on the task panel, the
// player's hand, a wallet, and helpers that build counter panels, animators with the triggers
// a station fires, items in the hand or lying about, and templates for the copies stations make.
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Label.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/IngredientRequirement.h"
#include "tests/game/tasks/TaskPanelFixture.h"

namespace game::testing {

// The task file the game ships, so rows sit where the stations look for them.
inline std::string GameTaskFile() {
  std::ifstream in(std::string(BAZU_ASSETS_DIR) + "/tasks.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A template that makes a plain object; `body` gives it a box collider and a rigid body.
inline void RegisterItemTemplate(const std::string& name, bool body = true) {
  engine::Templates::Register(name, [name, body](engine::World& w) -> engine::SceneObject& {
    engine::SceneObject& item = w.CreateObject(name);
    item.SetTag(InteractionController::kPickableTag);
    if (body) {
      item.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(0.2f));
      item.AddComponent<engine::RigidBody>();
    }
    return item;
  });
}

// An animator on `object` whose controller has the given triggers and bools.
inline engine::Animator& AnimatorWith(engine::SceneObject& object, std::initializer_list<const char*> triggers,
                                      std::initializer_list<const char*> bools = {}) {
  auto controller = std::make_shared<engine::AnimatorController>(object.Name());
  for (const char* trigger : triggers) controller->AddTrigger(trigger);
  for (const char* flag : bools) controller->AddBool(flag);
  controller->AddState("Idle");
  return object.AddComponent<engine::Animator>(controller);
}
inline int Fired(const engine::Animator& animator, const char* trigger) {
  return animator.History().Count(engine::AnimatorRecordKind::TriggerSet, trigger);
}

class KitchenTest : public TaskPanelTest {
 protected:
  KitchenTest() {
    engine::Layers::ResetForTests();
    carriedLayer_ = engine::Layers::Define(PickupSystem::kCarriedLayer);
    WriteTaskFile(GameTaskFile());
    engine::WorldBatch batch(W());
    MakePanel();
    engine::SceneObject& hand = Make("Hand");
    hand_ = &hand.AddComponent<PickupSystem>();
    holdPoint_ = &Make("HoldPoint");
    holdPoint_->GetTransform().SetPosition({0, 1.5f, -5});
    hand_->holdPoint = holdPoint_;
    wallet_ = &Make("Wallet").AddComponent<MoneyController>();
  }

  // An object named `name` put into the player's hand.
  engine::SceneObject& Carry(const std::string& name, const std::string& tag = InteractionController::kPickableTag) {
    engine::SceneObject& item = Make(name);
    item.SetTag(tag);
    hand_->Pickup(item);
    return item;
  }
  std::string CarriedName() const { return hand_->GetCarriedObject() ? hand_->GetCarriedObject()->Name() : ""; }

  // A loose body: a box collider and a rigid body, at `position`.
  engine::SceneObject& Body(const std::string& name, const engine::Vec3& position,
                            const std::string& tag = InteractionController::kPickableTag, float size = 0.2f) {
    engine::WorldBatch batch(W());
    engine::SceneObject& item = Make(name);
    item.SetTag(tag);
    item.GetTransform().SetPosition(position);
    item.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(size));
    item.AddComponent<engine::RigidBody>();
    return item;
  }
  // A static trigger volume of `size` at `centre` on a new object.
  engine::SceneObject& Volume(const std::string& name, const engine::Vec3& centre, const engine::Vec3& size) {
    engine::SceneObject& volume = Make(name);
    volume.GetTransform().SetPosition(centre);
    engine::BoxCollider& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    return volume;
  }
  // A floor whose top is at y = 0.
  void Floor() {
    engine::SceneObject& floor = Make("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(40, 1, 40));
  }

  // A counter panel with one row per entry of `required`, each with its label and done icon.
  IngredientManager& Counters(std::initializer_list<int> required) {
    engine::WorldBatch batch(W());
    engine::SceneObject& panel = Make("Counters");
    IngredientManager& manager = panel.AddComponent<IngredientManager>();
    for (int amount : required) {
      engine::SceneObject& row = Make("Counter", &panel.GetTransform());
      IngredientRequirement& counter = row.AddComponent<IngredientRequirement>();
      counter.requiredAmount = amount;
      counter.amountText = &Make("Amount", &row.GetTransform()).AddComponent<engine::Label>();
      counter.completedIcon = &Make("Done", &row.GetTransform());
      manager.ingredients.emplace_back(&counter);
    }
    return manager;
  }
  static int Missing(const IngredientManager& counters, int index) {
    return counters.ingredients[static_cast<size_t>(index)]->CurrentAmount();
  }

  // Shows task `id` and waits until all its rows are in.
  void OpenTask(int id) {
    tasks_->ShowTask(id);
    StepSeconds(0.5f);
  }
  // Opens the task and ticks the given rows, as the earlier steps of the chain would.
  void OpenTaskWithTicked(int id, std::initializer_list<const char*> ticked) {
    OpenTask(id);
    for (const char* row : ticked) tasks_->TickChecklistItem(row);
  }
  // The objects of that name that are not going.
  std::vector<engine::SceneObject*> Named(const std::string& name) const {
    std::vector<engine::SceneObject*> found;
    for (const auto& o : world_->Objects())
      if (o && o->Name() == name && !o->IsDestroyPending()) found.push_back(o.get());
    return found;
  }
  int Objects(const std::string& name) const { return static_cast<int>(Named(name).size()); }
  engine::SceneObject* Find(const std::string& name) const {
    const std::vector<engine::SceneObject*> found = Named(name);
    return found.empty() ? nullptr : found.front();
  }
  // Sounds of `clip` played at a point (each has its own short-lived source).
  int PlayedAtPoint(const engine::AudioClipPtr& clip) const {
    int n = 0;
    for (engine::SceneObject* o : Named("One shot audio"))
      if (const auto* source = o->GetComponent<engine::AudioSource>(); source && source->clip == clip) ++n;
    return n;
  }
  void SyncPhysics() { engine::PhysicsWorld::Of(W()).SyncTransforms(); }

  int carriedLayer_ = -1;
  PickupSystem* hand_ = nullptr;
  engine::SceneObject* holdPoint_ = nullptr;
  MoneyController* wallet_ = nullptr;
};

}  // namespace game::testing
