#pragma once
// Plain values the physics layer hands to game code: query results, collision reports and
// debug lines. None of them owns anything; the pointers are valid until the end of the frame.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// Whether a query reports trigger volumes. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the object that carries the hit collider
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0.0f;
};

// What a component receives in OnCollisionEnter: everything is seen from the receiver, so
// `collider`, `rigidBody` and `object` are the other side of the contact.
struct Collision {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // null when the other side is static
  SceneObject* object = nullptr;
  // Velocity of the other side minus the receiver's, both taken just before the step in
  // which the contact began (so it is the speed of the impact, not the speed after it).
  Vec3 relativeVelocity{0};
  Vec3 point{0};
  Vec3 normal{0};  // points from the other side towards the receiver
};

// A coloured segment for the renderer's debug view.
struct DebugLine {
  Vec3 from{0};
  Vec3 to{0};
  Vec4 color{1};
};

}  // namespace engine
