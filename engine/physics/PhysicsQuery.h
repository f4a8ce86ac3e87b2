#pragma once
// Ray and overlap queries against the Bullet world. Internal to engine/physics; game code
// calls them through PhysicsWorld.
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Layers.h"

namespace engine {

class PhysicsCore;

class PhysicsQuery {
 public:
  // `direction` is normalised and `distance` positive and finite (PhysicsWorld checks).
  // With `all`, every collider's nearest hit, unsorted; otherwise at most the nearest one.
  static void Ray(PhysicsCore& core, const Vec3& origin, const Vec3& direction, float distance, LayerMask layers,
                  bool triggers, bool all, std::vector<RaycastHit>& out);
  static void Sphere(PhysicsCore& core, const Vec3& centre, float radius, LayerMask layers, bool triggers,
                     std::vector<Collider*>& out);
};

}  // namespace engine
