#pragma once
// A rigid body: makes its object (and the solid colliders on it and on its children that have
// no body of their own) move under physics.
//
// Dynamic bodies are stepped by Bullet and write their object's world position and rotation
// after each physics step; moving a dynamic object by its transform teleports the body at the
// next step (its velocity is kept). Kinematic bodies follow their transform, also when the
// object is parented to something that moves (a carried object), and push dynamic bodies.
// The settings may be changed at any time: a change reaches the body at the next step (or at
// once, with a force or impulse given right after it). SetKinematic and the calls below it act
// at once.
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

  // Kilograms; a zero or negative mass is taken as 1 with a warning.
  float Mass() const { return mass_; }
  void SetMass(float kilograms) { ChangeSetting(mass_, kilograms); }
  // Per second, as a share of the velocity lost.
  float Drag() const { return drag_; }
  void SetDrag(float drag) { ChangeSetting(drag_, drag); }
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { ChangeSetting(angularDrag_, drag); }
  bool UsesGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { ChangeSetting(useGravity_, use); }
  bool FreezesRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze) { ChangeSetting(freezeRotation_, freeze); }
  // Radians per second the body never spins faster than (a torque impulse on a light, thin body
  // would otherwise set it whirling, and its first touch would hurl it away).
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }

  bool IsKinematic() const { return isKinematic_; }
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
  template <typename T>
  void ChangeSetting(T& setting, T value) {
    if (setting == value) return;
    setting = value;
    NoteSettingsChanged();
  }
  void NoteSettingsChanged();
  // Pushes the settings into Bullet; true when the body's kind (kinematic or dynamic) changed.
  bool ApplySettings(bool force);

  std::unique_ptr<BodyState> state_;
  PhysicsWorld* physics_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  float maxAngularVelocity_ = 7.0f;
};

}  // namespace engine
