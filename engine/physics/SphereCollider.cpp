/*
 * Builds the Bullet sphere for a collider, or warns and gives no shape when the scaled radius is
 * unusable.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletState.h"
#include "engine/physics/ShapeSupport.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& worldScale) {
  const Vec3 s = shapes::Magnitude(worldScale);
  // A radius of 0.5 under scale (1, -3, 2) gives 1.5.
  const float r = radius_ * std::max({s.x, s.y, s.z});
  if (!shapes::PositiveFinite(r)) {
    WarnBadShape("sphere radius and scale must be positive");
    return nullptr;
  }
  return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
