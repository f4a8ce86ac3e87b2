/*
 * Places an obstacle's local box in the world for the bake.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/scene/Transform.h"

namespace engine {

NavBox NavObstacle::WorldBox() const {
  const Transform& t = GetTransform();
  NavBox box;
  box.center = t.TransformPoint(center);
  // A mirrored (negative) scale still gives positive half extents.
  box.halfExtents = glm::abs(size * t.LossyScale()) * 0.5f;
  box.rotation = t.Rotation();
  return box;
}

}  // namespace engine
