#pragma once
// A sphere around `centre`; its radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() { SetPlainParams(&radius, 1); }
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;
  void FillShapeParams(ShapeParams& params) const override;
};

}  // namespace engine
