/*
 * Builds the Bullet box from the collider's size and world scale, or warns and returns null.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletState.h"
#include "engine/physics/ShapeSupport.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& worldScale) {
  // Bullet takes half extents: size 2 at scale 3 gives 3.
  const Vec3 half = 0.5f * size_ * shapes::Magnitude(worldScale);
  if (!shapes::PositiveFinite(half)) {
    WarnBadShape("box size and scale must be positive");
    return nullptr;
  }
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  box->setMargin(shapes::MarginFor(std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace engine
