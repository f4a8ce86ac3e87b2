/*
 * At start the treasure is moved to a randomly drawn spawn point and the marker is hidden;
 * MarkTreasure later shows the marker and moves the tutorial on. The two halves share no state
 * beyond the linked objects.
 */
#include "game/tools/TreasureSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/tasks/TaskManager.h"

namespace game {

TreasureSpawner* TreasureSpawner::Instance() { return engine::SingleInstance<TreasureSpawner>::Get(); }

void TreasureSpawner::OnCreate() {
  if (!engine::SingleInstance<TreasureSpawner>::Claim(*this)) GetWorld().Destroy(Object());
}

void TreasureSpawner::OnStart() {
  PlaceTreasure();
  if (markerObject) markerObject->SetActive(false);
}

void TreasureSpawner::PlaceTreasure() {
  if (!treasureObject || spawnPoints.empty()) return;
  // The index relies on Range leaving out its upper bound: with four points it has to draw 0 to 3.
  // The check above keeps an empty list from getting here.
  const engine::Ref<engine::SceneObject>& point =
      spawnPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size())))];
  if (!point) {
    engine::Log::Warning(engine::Str("treasure spawner on \"", Object().Name(), "\" drew a spawn point that is gone: \"",
                                     treasureObject->Name(), "\" stays where it is"));
    return;
  }
  const engine::Transform& at = point->GetTransform();
  treasureObject->GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
}

void TreasureSpawner::MarkTreasure() {
  if (markerObject) markerObject->SetActive(true);
  TaskManager* tasks = TaskManager::Instance();
  // Only the detector task leads on to digging, so a call during another task just shows the
  // marker.
  if (tasks && tasks->CurrentTaskID() == kDetectorTask) tasks->ShowTask(kDiggingTask);
}

void TreasureSpawner::Report(engine::ReportFields& fields) const {
  if (treasureObject)
    fields.Set("treasureObject", treasureObject->GetTransform().Position());
  else
    fields.SetNull("treasureObject");
  fields.Set("markerShown", markerObject && markerObject->ActiveSelf());
}

}  // namespace game
