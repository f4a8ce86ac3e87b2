/*
 * Answers ground queries by shifting a world point by the object's position alone, ignoring its
 * rotation and scale, before asking the shared height data.
 */
#include "engine/scene/Terrain.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Vec3 Terrain::ToLocal(const Vec3& worldPosition) const { return worldPosition - GetTransform().Position(); }

float Terrain::SampleHeight(const Vec3& worldPosition) const {
  const Vec3 local = ToLocal(worldPosition);
  return data_->InterpolatedHeight(local.x, local.z) + GetTransform().Position().y;
}

// Edges count as inside; y is ignored.
bool Terrain::Contains(const Vec3& worldPosition) const {
  const Vec3 local = ToLocal(worldPosition);
  return local.x >= 0 && local.z >= 0 && local.x <= data_->Size().x && local.z <= data_->Size().z;
}

}  // namespace engine
