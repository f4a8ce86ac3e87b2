#pragma once
// The level's terrain digging (Instance; the latest one takes over). DigAt lowers the height
// samples round a world point in a round patch that falls off smoothly from the centre to the
// rim, never below a floor maxDigDepthMeters under the dug point. Only the block round the
// point is read and written, so a dig costs the same on any size of terrain. Each dig that
// changes the ground counts down the linked counter; at digLimit such digs digging closes once:
// the digging task ends the tutorial when it is shown, and the terrain moves to the layer
// disableLayerName, which the crosshair does not see.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Terrain;
class TerrainData;
}  // namespace engine

namespace game {

class IngredientManager;

class TerrainDigSystem : public engine::Component {
 public:
  static constexpr int kDiggingTask = 7;
  static constexpr float kFloorMargin = 0.001f;  // samples this close above the floor are left alone

  // The digging service; null when none exists.
  static TerrainDigSystem* Instance();

  engine::Ref<engine::Terrain> terrain;
  float digRadius = 2;          // metres
  float digDepth = 0.01f;       // normalised height taken at the centre by one dig
  float maxDigDepthMeters = 2;  // the floor lies this far below the dug point
  int digLimit = 5;             // digs that change the ground, after which digging closes
  std::string disableLayerName = "RaycastNull";
  engine::Ref<engine::SceneObject> extraObjectToDisable;
  // Counter 0 of this station goes down with every dig that changes the ground.
  engine::Ref<game::IngredientManager> IngredientManager;

  // Digs at a world point (the dig ray's hit on the ground).
  void DigAt(const engine::Vec3& worldPos);

  int DigCount() const { return digCount_; }
  bool LayerChanged() const { return layerChanged_; }
  int HeightmapResolution() const { return heightmapResolution_; }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;

 private:
  // Lowers the samples of the block; true when any changed.
  bool Lower(int x0, int z0, int w, int h, float cx, float cz, float r, float floor);
  void CloseDigging();

  int digCount_ = 0;
  bool layerChanged_ = false;
  bool warnedUncounted_ = false;
  std::shared_ptr<engine::TerrainData> terrainData_;
  int heightmapResolution_ = 0;
  std::vector<float> block_;  // kept between digs: a dig allocates nothing
};

}  // namespace game
