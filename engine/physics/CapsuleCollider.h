#pragma once
// A capsule around `centre`: `height` from tip to tip along `direction` (0 = x, 1 = y,
// 2 = z), `radius` across. A height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;
  void FillShapeParams(ShapeParams& params) const override;
};

// The Bullet capsule for a tip-to-tip height along an axis; null when it cannot be made.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis);

}  // namespace engine
