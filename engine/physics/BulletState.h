#pragma once
// The Bullet side of colliders and bodies. Only engine/physics sources include this header;
// everything outside sees our own types.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Recycler.h"
#include "engine/physics/Collider.h"

namespace engine {

class RigidBody;

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// The user pointer of every Bullet object we make: who it stands for and how it may pair.
struct PhysicsProxy {
  Collider* collider = nullptr;  // a collider with an object of its own (static, trigger, mover)
  RigidBody* body = nullptr;     // a body whose compound shape holds its solid colliders
  Motion motion = Motion::Static;
  bool trigger = false;
  bool mover = false;
  int layer = 0;
};

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Both states live in recycled storage: an egg laid after one broke takes the broken one's.
struct ColliderState : RecycledStorage {
  uint64_t id = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // its own object; null while part of a body
  PhysicsProxy proxy;
  RigidBody* body = nullptr;   // the body whose compound holds this collider
  RigidBody* rider = nullptr;  // a trigger with its own object that follows this body
  Vec3 velocity{0};            // of a collider that moves itself (the mover)
  btTransform world = btTransform::getIdentity();  // where the shape is, as last synced
  Vec3 scale{1};
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  uint64_t placementStamp = 0;  // the transform's PlacementStamp when position, rotation and scale were read
  bool registered = false;
  bool dirty = true;        // attachment to be settled at the next flush
  bool shapeChanged = false; // a setter changed the settings: rebuilt at the next push
  bool shapeFailed = false; // warned once; retried when the settings change
};

struct BodyState : RecycledStorage {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  RecycledVector<Collider*> children;  // compound child i is children[i]; recycled: every egg has one
  RecycledVector<Collider*> riders;  // triggers on this body, each with an object of its own
  PhysicsProxy proxy;
  Vec3 position{0};  // object placement as last pushed to or read from Bullet
  Quat rotation{1, 0, 0, 0};
  uint64_t placementStamp = 0;  // the transform's PlacementStamp when position and rotation were read
  Vec3 preStepVelocity{0};
  bool registered = false;
  bool inWorld = false;
  bool dirty = true;  // compound to be rebuilt
  bool settingsChanged = false;  // a setter changed them: applied at the next push
  // Settings as last applied to Bullet: ApplySettings(false) leaves Bullet alone when none differs.
  bool appliedKinematic = false;
  bool appliedGravity = true;
  float appliedMass = -1.0f;
  float appliedDrag = -1.0f;
  float appliedAngularDrag = -1.0f;
  int depth = 0;  // parents before children when writing transforms back
};

}  // namespace engine
