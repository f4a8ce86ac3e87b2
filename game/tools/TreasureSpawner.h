#pragma once
// The single placer of the level's treasure (Instance; a later one removes its own object). On
// the first frame it puts the treasure at one of its spawn points, chosen at random, and hides
// the marker; the metal detector calls MarkTreasure when the player has found the spot, which
// shows the marker and leads the tutorial from the detector task on to the digging task.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class TreasureSpawner : public engine::Component {
 public:
  static constexpr int kDetectorTask = 6;
  static constexpr int kDiggingTask = 7;

  // The level's spawner; null when none exists.
  static TreasureSpawner* Instance();

  engine::Ref<engine::SceneObject> treasureObject;
  std::vector<engine::Ref<engine::SceneObject>> spawnPoints;  // their position and rotation are used
  engine::Ref<engine::SceneObject> markerObject;  // travels with the treasure (a child of it, say)

  // Gives the treasure the position and rotation of a random spawn point (nothing without either).
  void PlaceTreasure();
  // Shows the marker; shows the digging task while the detector task is current.
  void MarkTreasure();

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace game
