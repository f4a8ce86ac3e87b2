/*
 * Holds a body's game-side settings and carries them into the btRigidBody it owns. That Bullet
 * body exists for the component's whole life, but takes part in the simulation only while
 * PhysicsSync has it registered, from OnEnable to OnDisable. Changed settings wait for the next
 * push, which calls ApplySettings; SetKinematic, forces and impulses apply them at once.
 * ApplySettings compares against the values it applied last, so an unchanged body is left alone.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletState.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Our drag is the share of velocity lost per second; Bullet damps by (1 - d) per second.
float ToDamping(float drag) { return std::isfinite(drag) && drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f; }

}  // namespace

RigidBody::RigidBody() : state_(std::make_unique<BodyState>()) {
  BodyState& s = *state_;
  s.compound = std::make_unique<btCompoundShape>(false);
  // Mass and inertia are placeholders until ApplySettings. The null motion state means placements
  // are read from and written to the body directly. The compound is only borrowed, so it must
  // outlive the body's use of it.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.compound.get(), btVector3(1, 1, 1));
  info.m_friction = 0.5f;
  info.m_rollingFriction = 0.01f;
  info.m_spinningFriction = 0.01f;
  s.body = std::make_unique<btRigidBody>(info);
  s.proxy.body = this;
  s.proxy.motion = Motion::Dynamic;
  // Leads from a Bullet object back to this component; the proxy sits in the heap-held state, so
  // its address stays put.
  s.body->setUserPointer(&s.proxy);
}

RigidBody::~RigidBody() {
  if (physics_ && state_->registered) physics_->sync_->RemoveBody(*this);
}

void RigidBody::OnEnable() {
  // physics_ stays set after OnDisable, which is why the other methods test registered as well.
  physics_ = &PhysicsWorld::Of(GetWorld());
  physics_->sync_->AddBody(*this);
}

void RigidBody::OnDisable() {
  if (physics_ && state_->registered) physics_->sync_->RemoveBody(*this);
}

// Returns whether the body switched between kinematic and dynamic, which PushTransforms passes on
// to OnBodyKindChanged. force skips the comparison, for changes it cannot see, such as the world's
// gravity.
bool RigidBody::ApplySettings(bool force) {
  BodyState& s = *state_;
  s.settingsChanged = false;
  const bool kindChanged = s.appliedKinematic != isKinematic_;
  // No copy of freezeRotation_ is kept: Bullet's angular factor is zero exactly when rotation was
  // frozen.
  if (!force && !kindChanged && s.appliedMass == mass_ && s.appliedGravity == useGravity_ && s.appliedDrag == drag_ &&
      s.appliedAngularDrag == angularDrag_ && (s.body->getAngularFactor().isZero() == freezeRotation_))
    return false;
  // The raw mass is remembered below, not its replacement, so a mass of 0 warns once and not at
  // every call.
  if (s.appliedMass != mass_ && !(mass_ > 0.0f && std::isfinite(mass_)))
    Log::Warning(Str("rigid body on \"", Object().Name(), "\": mass ", mass_, " is not positive, using 1"));
  const float m = (mass_ > 0.0f && std::isfinite(mass_)) ? mass_ : 1.0f;
  btRigidBody& rb = *s.body;
  int flags = rb.getCollisionFlags();
  if (isKinematic_) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(m, m, m);
    inertia *= 0.1f;
    if (s.compound->getNumChildShapes() > 0) s.compound->calculateLocalInertia(m, inertia);
    rb.setMassProps(m, inertia);
    // A released body starts at rest, so a throw must set its velocity after SetKinematic(false).
    // The state is forced because a plain activation cannot leave DISABLE_DEACTIVATION.
    if (kindChanged) {
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      rb.forceActivationState(ACTIVE_TAG);
    }
    rb.activate(true);
  }
  rb.setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
  // A drag of 1 gives a damping of about 0.63, so about 0.37 of the velocity is left after a
  // second.
  rb.setDamping(ToDamping(drag_), ToDamping(angularDrag_));
  const Vec3 g = physics_ ? physics_->gravity : Vec3(0.0f, -9.81f, 0.0f);
  if (useGravity_) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(g));
  } else {
    // Without the flag Bullet would hand the body the world's gravity again when it is added or
    // that gravity changes.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  // The world-space inertia depends on the local one set above, and setMassProps does not refresh
  // it.
  rb.updateInertiaTensor();
  s.proxy.motion = isKinematic_ ? Motion::Kinematic : Motion::Dynamic;
  s.appliedKinematic = isKinematic_;
  s.appliedMass = mass_;
  s.appliedGravity = useGravity_;
  s.appliedDrag = drag_;
  s.appliedAngularDrag = angularDrag_;
  return kindChanged;
}

void RigidBody::NoteSettingsChanged() {
  if (physics_ && state_->registered) physics_->sync_->NoteSettingsChanged(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (physics_ && state_->registered) {
    physics_->sync_->ApplyBodySettings(*this);
  } else {
    ApplySettings(false);
  }
}

Vec3 RigidBody::Velocity() const { return ToVec(state_->body->getLinearVelocity()); }
Vec3 RigidBody::AngularVelocity() const { return ToVec(state_->body->getAngularVelocity()); }

void RigidBody::SetVelocity(const Vec3& velocity) {
  if (isKinematic_ || !math::IsFinite(velocity)) return;
  state_->body->setLinearVelocity(ToBt(velocity));
  state_->body->activate(true);
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
  if (isKinematic_ || !math::IsFinite(velocity)) return;
  state_->body->setAngularVelocity(ToBt(velocity));
  state_->body->activate(true);
}

void RigidBody::AddForce(const Vec3& force) {
  if (!math::IsFinite(force)) return;
  SetKinematic(isKinematic_);  // a setting changed since the last step applies first
  if (isKinematic_) return;
  // Bullet clears forces after the step, so a lasting push must be added every fixed step: 50 on a
  // mass of 1 adds 1 m/s in 0.02 s.
  state_->body->applyCentralForce(ToBt(force));
  state_->body->activate(true);
}

void RigidBody::AddImpulse(const Vec3& impulse) {
  if (!math::IsFinite(impulse)) return;
  // Pending settings go first because the mass scales the result at once: an impulse of 10 adds 5
  // m/s at mass 2.
  SetKinematic(isKinematic_);
  if (isKinematic_) return;
  state_->body->applyCentralImpulse(ToBt(impulse));
  state_->body->activate(true);
}

void RigidBody::AddTorqueImpulse(const Vec3& impulse) {
  if (!math::IsFinite(impulse)) return;
  SetKinematic(isKinematic_);
  if (isKinematic_) return;
  state_->body->applyTorqueImpulse(ToBt(impulse));
  state_->body->activate(true);
}

void RigidBody::WakeUp() { state_->body->activate(true); }
bool RigidBody::IsSleeping() const { return !isKinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING; }

Collider* RigidBody::ChildCollider(int index) const {
  const auto& children = state_->children;
  if (children.empty()) return nullptr;
  if (index >= 0 && index < static_cast<int>(children.size())) return children[static_cast<size_t>(index)];
  // Bullet overwrites the child index with a triangle index for mesh children.
  for (Collider* c : children)
    if (c->state_->shape && c->state_->shape->isConcave()) return c;
  // An index that fits no child, with no mesh among them, falls back to the first, so only a body
  // without colliders yields null.
  return children.front();
}

}  // namespace engine
