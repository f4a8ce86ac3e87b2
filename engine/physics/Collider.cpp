/*
 * Ties a collider to the simulation: enabling registers it with the world's PhysicsSync, disabling
 * or destroying it takes it out. Setters go through ChangeSetting, which only notes the change for
 * a registered collider. Queries read the shared ColliderState, so between a setter and the next
 * step they still see the shape built earlier.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/physics/BulletState.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Ids start at 1 and must stay below 2^32, because ContactTracker packs two of them into one
// 64-bit pair key.
std::atomic<uint64_t> gNextColliderId{1};
}

Collider::Collider() : state_(std::make_unique<ColliderState>()) { state_->id = gNextColliderId++; }

Collider::~Collider() { LeavePhysics(); }

// Does nothing for a collider that was never enabled, whose physics_ is still null, or that is not
// registered.
void Collider::LeavePhysics() {
  if (physics_ && state_->registered) physics_->sync_->RemoveCollider(*this);
}

void Collider::OnEnable() {
  physics_ = &PhysicsWorld::Of(GetWorld());
  physics_->sync_->AddCollider(*this);
}

void Collider::OnDisable() { LeavePhysics(); }

RigidBody* Collider::AttachedRigidBody() const {
  // The stored links count only while registered and not dirty; otherwise the body is looked up
  // through the parents.
  if (state_->registered && !state_->dirty) return state_->body ? state_->body : state_->rider;
  return Object().GetComponentInParent<RigidBody>();
}

// A collider whose shape failed can still be registered, so both flags are checked.
bool Collider::IsInPhysicsWorld() const { return state_->registered && !state_->shapeFailed; }

void Collider::SetTrigger(bool trigger) { ChangeSetting(isTrigger_, trigger); }
void Collider::SetCentre(const Vec3& centre) { ChangeSetting(centre_, centre); }

void Collider::MarkShapeChanged() {
  // A collider out of the simulation reads its settings afresh when it joins.
  if (physics_ && state_->registered) physics_->sync_->NoteShapeChanged(*this);
}

void Collider::WarnBadShape(const char* what) const {
  Log::Warning(Str("collider on \"", Object().Name(), "\": ", what, "; it takes no part in physics"));
}

bool Collider::ContainsPoint(const Vec3& worldPoint) const {
  const btCollisionShape* shape = state_->shape.get();
  if (!state_->registered || !shape) return false;
  const Transform& t = GetTransform();
  // Uses the transform as it is now, not as it was at the last step.
  const btTransform world = PhysicsSync::ShapeWorld(*this, t.Position(), t.Rotation(), t.LossyScale());
  const btVector3 p = world.invXform(ToBt(worldPoint));
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return std::abs(p.x()) <= h.x() && std::abs(p.y()) <= h.y() && std::abs(p.z()) <= h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return p.length() <= static_cast<const btSphereShape*>(shape)->getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const int axis = capsule->getUpAxis();
      btVector3 onSegment(0, 0, 0);
      // Nearest point on the capsule's inner segment: with half height 0.5 and radius 0.5, a point
      // 0.8 up the axis clamps to 0.5, leaving 0.3, so it is inside.
      onSegment[axis] = std::clamp(p[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
      return (p - onSegment).length() <= capsule->getRadius();
    }
    default:
      return false;
  }
}

}  // namespace engine
