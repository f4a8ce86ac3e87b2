#pragma once
// The height-field of the Terrain component on the same object. The terrain's corner is the
// object's position; rotation and scale are ignored (the terrain's size says how big it is).
// Heights are read where the terrain keeps them, so an edit is seen by the next query at
// once; bodies resting over an edited block lose their stale contacts and wake up. A terrain
// given new height data (another Terrain, or its heights reallocated) is rebuilt at the next
// physics step; so is one given a new Centre().
#include <cstddef>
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
  Vec3 ShapeOffset() const override;
  bool FollowsRotationAndScale() const override { return false; }

 private:
  friend class PhysicsSync;
  // What the shape is built on, as the Terrain on the object holds it now.
  struct DataSource {
    const TerrainData* data = nullptr;
    const float* heights = nullptr;
    size_t count = 0;
    int resolution = 0;
    Vec3 size{0};
    bool operator==(const DataSource&) const = default;
  };
  DataSource CurrentSource() const;
  // Whether the object's terrain data is no longer what the shape was built on (checked at
  // each step: a swap or a reallocation of the heights rebuilds the shape).
  bool SourceChanged() const { return CurrentSource() != builtFrom_; }
  void Unsubscribe();
  void OnHeightsChanged(const TerrainBlock& block);

  std::shared_ptr<TerrainData> data_;  // kept alive while the shape reads it
  int subscription_ = 0;
  DataSource builtFrom_;
};

}  // namespace engine
