#pragma once
// A sphere around Centre(); its radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { ChangeSetting(radius_, radius); }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
