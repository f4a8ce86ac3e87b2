#pragma once
// A box centred on Centre(), Size() across in the object's axes before scaling.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size) { ChangeSetting(size_, size); }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
