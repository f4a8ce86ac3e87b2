#pragma once
// A capsule around Centre(): Height() from tip to tip along Direction() (0 = x, 1 = y,
// 2 = z), Radius() across. A height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { ChangeSetting(radius_, radius); }
  float Height() const { return height_; }
  void SetHeight(float height) { ChangeSetting(height_, height); }
  int Direction() const { return direction_; }
  void SetDirection(int axis) { ChangeSetting(direction_, axis); }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// The Bullet capsule for a tip-to-tip height along an axis; null when it cannot be made.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis);

}  // namespace engine
