/*
 * Stateless helpers that look up the hand and the task panel afresh on each call and tolerate
 * their absence. The task helpers act only while the given task is the current one, so a station
 * used out of turn leaves the panel alone.
 */
#include "game/kitchen/KitchenSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/interaction/PickupSystem.h"
#include "game/tasks/TaskManager.h"

namespace game::kitchen {

engine::SceneObject* CarriedObject() {
  const PickupSystem* hand = PickupSystem::Instance();
  return hand ? hand->GetCarriedObject() : nullptr;
}

// Compares identity, not name: a second object called "Wood" is not the carried one. With an empty
// hand the result is false.
bool IsCarried(const engine::SceneObject& object) { return CarriedObject() == &object; }

engine::ShortStr Where(const engine::SceneObject& object) {
  const engine::Vec3 p = object.GetTransform().Position();
  return engine::ShortStr("\"", object.Name(), "\" at (", p.x, ", ", p.y, ", ", p.z, ")");
}

bool IsRowOpen(int task, int row) {
  const TaskManager* tasks = TaskManager::Instance();
  // Without a task panel no row counts as open.
  return tasks && tasks->CurrentTaskID() == task && !tasks->IsChecklistItemTicked(row);
}

bool TickOpenRow(int task, int row, std::string_view checklistID, std::optional<int> next) {
  // A true result also proves that the panel exists, so the pointer below needs no check. The row
  // is tested by index but ticked by ID, so callers must pass a pair that means the same row.
  if (!IsRowOpen(task, row)) return false;
  TaskManager* tasks = TaskManager::Instance();
  tasks->TickChecklistItem(checklistID);
  if (next) tasks->ShowTask(*next);
  return true;
}

void ShowTaskAfter(int task, int next) {
  TaskManager* tasks = TaskManager::Instance();
  if (tasks && tasks->CurrentTaskID() == task) tasks->ShowTask(next);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetMeshShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (!object) return;
  if (engine::MeshRenderer* mesh = object->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(shown);
}

void PlayAt(const engine::Component& at, const engine::AudioClipPtr& clip) {
  if (clip) engine::Audio::PlayClipAtPoint(at.GetWorld(), clip, at.GetTransform().Position());
}

engine::AudioSource& AddPositionalSource(engine::SceneObject& object) {
  // Each call adds another source; callers that want to reuse one must keep the reference.
  engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1;
  return source;
}

engine::SceneObject* ReplaceWithTemplate(std::string_view templateName, const engine::Ref<engine::SceneObject>& old) {
  engine::SceneObject* previous = old.Get();
  const engine::TemplateBuilder* builder = engine::Templates::Find(templateName);
  // The pending check stops a second call, made before the old station is gone, from creating a
  // second copy.
  if (!previous || previous->IsDestroyPending() || !builder || !*builder) return nullptr;
  engine::World& world = previous->GetWorld();
  engine::Transform& t = previous->GetTransform();
  engine::SceneObject* copy = world.Instantiate(templateName, t.Position(), t.Rotation(), t.Parent());
  // Destroyed only once the copy exists, so a failed instantiation leaves the old station in
  // place.
  if (copy) world.Destroy(*previous);
  return copy;
}

}  // namespace game::kitchen
