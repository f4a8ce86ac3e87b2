/*
 * Places configured items at random points by drawing from a shrinking list. OnStart fills
 * availableSpawnPoints_ from the valid entries of spawnPoints, then calls SpawnItem once per copy,
 * and each call removes the point it draws.
 */
#include "game/kitchen/ItemSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {

void ItemSpawner::OnStart() {
  availableSpawnPoints_.clear();
  for (const engine::Ref<engine::SceneObject>& point : spawnPoints) {
    if (point)
      availableSpawnPoints_.push_back(point);
    else
      engine::Log::Warning(engine::Str("item spawner ", kitchen::Where(Object()), " lists a spawn point that is gone"));
  }
  // Kinds are served in list order, so later ones go short: with 5 points and counts of 3 and 4,
  // the second kind gets 2 copies and 2 warnings.
  for (const SpawnableObjectInfo& item : spawnableItems)
    for (int i = 0; i < item.spawnCount; ++i) SpawnItem(item);
}

void ItemSpawner::SpawnItem(const SpawnableObjectInfo& item) {
  if (availableSpawnPoints_.empty()) {
    engine::Log::Warning(engine::Str("Yeterli spawn noktası kalmadı! (item spawner ", kitchen::Where(Object()),
                                     ", \"", item.customName, "\" not placed)"));
    return;
  }
  const int pick = engine::Random::Range(0, static_cast<int>(availableSpawnPoints_.size()));
  // Held by value, because the erase below would invalidate a reference into the vector.
  const engine::Ref<engine::SceneObject> point = availableSpawnPoints_[static_cast<size_t>(pick)];
  // The point is spent even if the template turns out to be unknown.
  availableSpawnPoints_.erase(availableSpawnPoints_.begin() + pick);
  // The object may have gone since OnStart collected the points.
  if (!point) return;

  const engine::Quat rotation =
      item.randomRotation ? engine::Random::Rotation() : engine::math::FromEuler(item.fixedRotation);
  engine::SceneObject* copy = GetWorld().Instantiate(item.prefab, point->GetTransform().Position(), rotation);
  if (!copy) {
    engine::Log::Warning(engine::Str("item spawner ", kitchen::Where(Object()), " has no template \"", item.prefab,
                                     "\" for \"", item.customName, "\""));
    return;
  }
  copy->SetName(item.customName);
  // Counts copies actually made, not attempts.
  ++spawned_;
  if (item.makeKinematicOnSpawn)
    if (engine::RigidBody* body = copy->GetComponent<engine::RigidBody>()) body->SetKinematic(true);
}

void ItemSpawner::Report(engine::ReportFields& fields) const {
  fields.Set("availableSpawnPoints", AvailableSpawnPoints());
  fields.Set("spawned", spawned_);
}

}  // namespace game
