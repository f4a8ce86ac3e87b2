#pragma once
// A box centred on `centre`, `size` across in the object's axes before scaling.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() { SetPlainParams(&size.x, 3); }
  Vec3 size{1.0f};

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;
  void FillShapeParams(ShapeParams& params) const override;
};

}  // namespace engine
