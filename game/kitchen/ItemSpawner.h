#pragma once
// Scatters the level's loose items once, on its first frame: for each configured kind it puts
// `spawnCount` copies at randomly chosen, distinct spawn points and names them as the stations
// recognise them ("Flour", "Wood", ...). Points used stay used for the rest of the level.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

// One kind of item to scatter.
struct SpawnableObjectInfo {
  std::string prefab;  // template of the item
  int spawnCount = 0;
  std::string customName;
  bool randomRotation = false;
  engine::Vec3 fixedRotation{0};  // Euler degrees, used when randomRotation is false
  bool makeKinematicOnSpawn = false;
};

class ItemSpawner : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> spawnPoints;
  std::vector<SpawnableObjectInfo> spawnableItems;

  // Places one copy of `item` at a free point; with none left, a warning and nothing placed.
  void SpawnItem(const SpawnableObjectInfo& item);
  int AvailableSpawnPoints() const { return static_cast<int>(availableSpawnPoints_.size()); }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> availableSpawnPoints_;
  int spawned_ = 0;
};

}  // namespace game
