/*
 * Makes Bullet capsules from a radius, a tip-to-tip height and an axis. The collider scales its
 * settings first and turns a null result into its warning.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletState.h"
#include "engine/physics/ShapeSupport.h"

namespace engine {

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis) {
  if (!shapes::PositiveFinite(radius) || !std::isfinite(height) || height < 0.0f) return nullptr;
  // Bullet's height leaves out the round ends: height 2 with radius 0.5 gives 1, height 0.6 gives
  // 0, a sphere.
  const float straight = std::max(0.0f, height - 2.0f * radius);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default: return std::make_unique<btCapsuleShape>(radius, straight);
  }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& worldScale) {
  const Vec3 s = shapes::Magnitude(worldScale);
  const int axis = (direction_ >= 0 && direction_ <= 2) ? direction_ : 1;
  // The cross-section stays round, so the larger of the two scales across the axis sets the
  // radius.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  auto shape = MakeCapsuleShape(radius_ * across, height_ * s[axis], axis);
  if (!shape) WarnBadShape("capsule radius, height and scale must be positive");
  return shape;
}

}  // namespace engine
