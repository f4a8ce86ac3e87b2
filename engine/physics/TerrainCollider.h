#pragma once
// The height-field of the Terrain component on the same object. The terrain's corner is the
// object's position; rotation and scale are ignored (the terrain's size says how big it is).
// Heights are read where the terrain keeps them, so an edit is seen by the next query at
// once; bodies resting over an edited block lose their stale contacts and wake up. A terrain
// given new height data (or a new resolution) is rebuilt at the next physics step.
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainData;
struct TerrainBlock;

class TerrainCollider : public Collider {
 public:
  ~TerrainCollider() override;

  // The ground's world height under a world point, from the heights the collider is built
  // on; false outside the terrain or while the collider is out of the simulation.
  bool GroundHeight(const Vec3& worldPoint, float& height) const;

 protected:
  void OnDisable() override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;
  void FillShapeParams(ShapeParams& params) const override;
  Vec3 ShapeOffset() const override;
  bool FollowsRotationAndScale() const override { return false; }

 private:
  void Unsubscribe();
  void OnHeightsChanged(const TerrainBlock& block);

  std::shared_ptr<TerrainData> data_;  // kept alive while the shape reads it
  int subscription_ = 0;
  // Which data the parameters last saw: a swap or a reallocation rebuilds the shape.
  mutable const void* seenData_ = nullptr;
  mutable const float* seenHeights_ = nullptr;
  mutable int dataSerial_ = 0;
};

}  // namespace engine
