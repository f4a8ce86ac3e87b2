/*
 * Forwards each static query, arguments unchanged, to the PhysicsWorld that belongs to the current
 * world, looked up afresh on each call.
 */
#include "engine/physics/Physics.h"

#include <cassert>

#include "engine/scene/World.h"

namespace engine {

// Callers must have a current world: the assert is gone in builds with NDEBUG, so it is no
// substitute for checking World::HasCurrent() where there may be none.
PhysicsWorld& Physics::Current() {
  assert(World::HasCurrent() && "physics queries need a world");
  return PhysicsWorld::Of(World::Current());
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask layers, QueryTriggers triggers) {
  return Current().Raycast(origin, direction, maxDistance, layers, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask layers, QueryTriggers triggers) {
  return Current().RaycastAll(origin, direction, maxDistance, layers, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, LayerMask layers,
                                              QueryTriggers triggers) {
  return Current().OverlapSphere(centre, radius, layers, triggers);
}

}  // namespace engine
