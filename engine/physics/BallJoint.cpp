/*
 * Hands the joint to the physics sync while it is enabled, and finds the two bodies it ties
 * together.
 */
#include "engine/physics/BallJoint.h"

#include "engine/physics/PhysicsSync.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

BallJoint::~BallJoint() {
  // Null if the joint was never enabled. OnDisable() leaves it set, so removal can be asked for a
  // second time here.
  if (physics_) physics_->sync_->RemoveJoint(*this);
}

void BallJoint::OnEnable() {
  physics_ = &PhysicsWorld::Of(GetWorld());
  physics_->sync_->AddJoint(*this);
}

void BallJoint::OnDisable() {
  if (physics_) physics_->sync_->RemoveJoint(*this);
}

RigidBody* BallJoint::OwnBody() const { return Object().GetComponent<RigidBody>(); }

RigidBody* BallJoint::OtherBody() const {
  if (connectedBody.Block()) return connectedBody.Get();  // named: that body or, once it is gone, none
  // Starts at the parent, so the joint's own body is not found; inactive bodies are passed over.
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (RigidBody* b = t->Object().GetComponent<RigidBody>(); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace engine
