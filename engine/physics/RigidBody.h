#pragma once
// A rigid body: makes its object (and the solid colliders on it and on its children that have
// no body of their own) move under physics.
//
// Dynamic bodies are stepped by Bullet and write their object's world position and rotation
// after each physics step; moving a dynamic object by its transform teleports the body at the
// next step (its velocity is kept). Kinematic bodies follow their transform, also when the
// object is parented to something that moves (a carried object), and push dynamic bodies.
// The public fields are read at each step, so content may set them at any time; the calls
// below act at once.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct BodyState;

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass = 1.0f;          // kilograms; a zero or negative mass is taken as 1 with a warning
  float drag = 0.0f;          // per second, as a share of the velocity lost
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;
  // Radians per second the body never spins faster than (a torque impulse on a light, thin body
  // would otherwise set it whirling, and its first touch would hurl it away).
  float maxAngularVelocity = 7.0f;

  bool IsKinematic() const { return isKinematic; }
  // Switches at once; the body stays where its object is. A body that becomes dynamic starts
  // at rest, so a throw is an impulse given right after.
  void SetKinematic(bool kinematic);

  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vec3& velocity);
  // A force in newtons acting over the next physics step.
  void AddForce(const Vec3& force);
  // Changes the velocity at once by impulse / mass (ignored while kinematic).
  void AddImpulse(const Vec3& impulse);
  void AddTorqueImpulse(const Vec3& impulse);
  void WakeUp();
  bool IsSleeping() const;

  // The collider behind child `index` of the body's shape (Bullet reports children by index).
  Collider* ChildCollider(int index) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSync;
  friend class PhysicsWorld;
  friend class ContactTracker;
  // Pushes the public fields into Bullet; true when the body's kind (kinematic or dynamic) changed.
  bool ApplySettings(bool force);

  std::unique_ptr<BodyState> state_;
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine
