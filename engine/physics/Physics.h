#pragma once
// Shorthands for the queries of the current world's physics (World::Current()), for game code
// that has no world at hand. Same rules as PhysicsWorld's queries.
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
 public:
  static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                           float maxDistance = PhysicsWorld::kMaxRayDistance,
                                           LayerMask layers = PhysicsWorld::DefaultRaycastLayers(),
                                           QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance = PhysicsWorld::kMaxRayDistance,
                                            LayerMask layers = PhysicsWorld::DefaultRaycastLayers(),
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, LayerMask layers = LayerMask::All(),
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static PhysicsWorld& Current();
};

}  // namespace engine
