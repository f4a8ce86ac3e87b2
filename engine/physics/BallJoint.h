#pragma once
// Holds this object's rigid body to another body at an anchor, free to turn about it (a
// shoulder, a hip): what keeps a ragdoll's limbs together when they turn dynamic. The two
// bodies do not collide with each other unless `enableCollision` is set.
//
// The joint is made when it is enabled and both bodies are in the simulation, from where
// they are then; disabling it, or either body, lets them go.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class RigidBody;

class BallJoint : public Component {
 public:
  ~BallJoint() override;

  // The body held to; when unset, the nearest enabled rigid body above this object.
  Ref<RigidBody> connectedBody;
  Vec3 anchor{0};  // in this object's space
  bool enableCollision = false;

  bool IsConnected() const { return constraint_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSync;
  RigidBody* OwnBody() const;
  RigidBody* OtherBody() const;

  PhysicsWorld* physics_ = nullptr;
  btTypedConstraint* constraint_ = nullptr;  // owned by PhysicsSync while connected
  RigidBody* heldA_ = nullptr;
  RigidBody* heldB_ = nullptr;
};

}  // namespace engine
