#pragma once
// The base of every collider: a shape on a scene object that rays, overlaps, rigid bodies and
// the character mover see.
//
// An enabled collider on an active object takes part in physics from its OnEnable. When the
// object or one of its parents has an enabled RigidBody, the collider moves with that body
// (triggers follow the body's object, solid colliders become part of the body's shape);
// otherwise it is static, and moving its object by the transform moves it at the next physics
// step. The shape is scaled by the object's world scale. Size or centre changes are picked up
// at the next step. Which body a collider belongs to is settled when the collider or a body
// is enabled or disabled, not when the object is re-parented.
//
// Trigger volumes report OnTriggerEnter / Stay / Exit instead of colliding; see PhysicsWorld.h
// for when events arrive.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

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

  bool isTrigger = false;
  Vec3 centre{0};  // offset of the shape from the object's origin, in the object's own axes

  // The rigid body this collider moves with (its object's or a parent's), or null when static.
  RigidBody* AttachedRigidBody() const;
  // In the physics world now (enabled, on an active object, with a valid shape).
  bool IsInPhysicsWorld() const;
  // Whether a world point lies inside the shape (boxes, spheres, capsules; never for meshes
  // and terrain). A ray that starts inside a collider does not hit it.
  bool ContainsPoint(const Vec3& worldPoint) const;

  // Everything that decides the shape; compared at each step to notice edits. Slots 0..3 are
  // the centre and the trigger flag, 4.. belong to the derived collider.
  using ShapeParams = std::array<float, 10>;
  static constexpr size_t kOwnParams = 4;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The Bullet shape for the given world scale, or null (after a warning naming the object)
  // when the settings cannot make a shape.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) = 0;
  // Writes the derived collider's own settings into slots kOwnParams.. of the parameters.
  virtual void FillShapeParams(ShapeParams& params) const = 0;
  // Offset of the shape's origin from the object's origin, in the object's axes, before scaling.
  virtual Vec3 ShapeOffset() const { return centre; }
  // Terrain stays axis aligned and sized by its own data whatever the transform says.
  virtual bool FollowsRotationAndScale() const { return true; }
  // The character mover places its own shape and is never part of a body.
  virtual bool IsCharacterMover() const { return false; }
  void WarnBadShape(const char* what) const;
  // A collider whose own settings are `count` floats side by side, written by FillShapeParams
  // in that order, names them once in its constructor: each step then compares them in place
  // instead of filling a fresh copy through a virtual call.
  void SetPlainParams(const float* first, size_t count) {
    plainParams_ = first;
    plainCount_ = count;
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
  ShapeParams CurrentParams() const;
  // Whether the settings differ from `seen` (an earlier CurrentParams), bit for bit: a setting
  // left at NaN is the same setting at the next step (its shape failed once, with a warning).
  bool ParamsDiffer(const ShapeParams& seen) const {
    if (!plainParams_) {
      const ShapeParams now = CurrentParams();
      return std::memcmp(now.data(), seen.data(), sizeof now) != 0;
    }
    // memcpy rather than std::bit_cast, which the browser build's standard library lacks.
    auto bits = [](float f) {
      uint32_t u;
      std::memcpy(&u, &f, sizeof u);
      return u;
    };
    uint32_t diff = (bits(centre.x) ^ bits(seen[0])) | (bits(centre.y) ^ bits(seen[1])) |
                    (bits(centre.z) ^ bits(seen[2])) | (bits(isTrigger ? 1.0f : 0.0f) ^ bits(seen[3]));
    for (size_t i = 0; i < plainCount_; ++i) diff |= bits(plainParams_[i]) ^ bits(seen[kOwnParams + i]);
    return diff != 0;
  }

  std::unique_ptr<ColliderState> state_;
  PhysicsWorld* physics_ = nullptr;  // the world's own system; it outlives every component
  const float* plainParams_ = nullptr;  // see SetPlainParams
  size_t plainCount_ = 0;
};

}  // namespace engine
