#pragma once
// A terrain object: owns the height data that its collider, its mesh and the navigation bake
// share. The object's position is the terrain's corner (x and z from 0 to size).
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/TerrainData.h"

namespace engine {

class Terrain : public Component {
 public:
  Terrain() : data_(std::make_shared<TerrainData>()) {}
  explicit Terrain(std::shared_ptr<TerrainData> data) : data_(data ? std::move(data) : std::make_shared<TerrainData>()) {}

  TerrainData& Data() const { return *data_; }
  const std::shared_ptr<TerrainData>& SharedData() const { return data_; }
  // Ground height in world units under a world point (the terrain's own y added).
  float SampleHeight(const Vec3& worldPosition) const;
  // World point → local terrain point (x, z in 0..size).
  Vec3 ToLocal(const Vec3& worldPosition) const;
  bool Contains(const Vec3& worldPosition) const;

 private:
  std::shared_ptr<TerrainData> data_;
};

}  // namespace engine
