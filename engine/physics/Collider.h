#pragma once
// The base of every collider: a shape on a scene object that rays, overlaps, rigid bodies and
// the character mover see.
//
// An enabled collider on an active object takes part in physics from its OnEnable. When the
// object or one of its parents has an enabled RigidBody, the collider moves with that body
// (triggers follow the body's object, solid colliders become part of the body's shape);
// otherwise it is static, and moving its object by the transform moves it at the next physics
// step. The shape is scaled by the object's world scale. A setting changed by its setter (size,
// centre, trigger flag, ...) rebuilds the shape at the next step; nothing is compared at a step.
// Which body a collider belongs to is settled when the collider or a body is enabled or
// disabled, not when the object is re-parented.
//
// Trigger volumes report OnTriggerEnter / Stay / Exit instead of colliding; see PhysicsWorld.h
// for when events arrive.
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
struct ColliderState;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger volume reports enter, stay and exit instead of colliding.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's own axes.
  const Vec3& Centre() const { return centre_; }
  void SetCentre(const Vec3& centre);

  // The rigid body this collider moves with (its object's or a parent's), or null when static.
  RigidBody* AttachedRigidBody() const;
  // In the physics world now (enabled, on an active object, with a valid shape).
  bool IsInPhysicsWorld() const;
  // Whether a world point lies inside the shape (boxes, spheres, capsules; never for meshes
  // and terrain). A ray that starts inside a collider does not hit it.
  bool ContainsPoint(const Vec3& worldPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The Bullet shape for the given world scale, or null (after a warning naming the object)
  // when the settings cannot make a shape.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) = 0;
  // Offset of the shape's origin from the object's origin, in the object's axes, before scaling.
  virtual Vec3 ShapeOffset() const { return centre_; }
  // Terrain stays axis aligned and sized by its own data whatever the transform says.
  virtual bool FollowsRotationAndScale() const { return true; }
  // The character mover places its own shape and is never part of a body.
  virtual bool IsCharacterMover() const { return false; }
  void WarnBadShape(const char* what) const;
  // A derived collider's setter calls this after changing what the shape is made from: the
  // shape is rebuilt at the next step (or when the collider next joins the simulation).
  void MarkShapeChanged();
  // Stores `value` in `setting` and marks the shape changed, unless it holds that value
  // already, bit for bit (a size left at NaN stays one failed shape, warned about once).
  template <typename T>
  void ChangeSetting(T& setting, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (std::memcmp(&setting, &value, sizeof(T)) == 0) return;
    setting = value;
    MarkShapeChanged();
  }
  // Leaves the simulation now; a derived collider whose shape reads its own members calls
  // this from its destructor, before those members go.
  void LeavePhysics();
  PhysicsWorld* Physics() const { return physics_; }

 private:
  friend class PhysicsWorld;
  friend class PhysicsSync;
  friend class ContactTracker;
  friend class CharacterMover;
  friend class RigidBody;
  friend class MoverSweep;

  std::unique_ptr<ColliderState> state_;
  PhysicsWorld* physics_ = nullptr;  // the world's own system; it outlives every component
  Vec3 centre_{0};
  bool isTrigger_ = false;
};

}  // namespace engine
