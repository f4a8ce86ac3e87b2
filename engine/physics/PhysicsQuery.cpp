/*
 * Answers ray and sphere queries by running Bullet's own tests with callbacks that turn raw hits
 * into colliders. Objects are first sifted by proxy, before the costly shape tests. Each hit is
 * then resolved to its collider and checked again, because a body's compound can hold colliders on
 * different layers. Results go into the caller's vector, which is not cleared here.
 */
#include "engine/physics/PhysicsQuery.h"

#include <algorithm>

#include "engine/physics/PhysicsCore.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Colliders waiting to be destroyed are hidden at once, even while Bullet still lists them.
bool Accepts(const Collider* c, LayerMask layers, bool triggers) {
  return c && !c->IsDestroyPending() && !c->Object().IsDestroyPending() && layers.Contains(c->Object().Layer()) &&
         (triggers || !c->IsTrigger());
}

// Before the narrow phase: an object that holds a collider of its own can only report that
// collider, so one the query would not take is passed over here (a sphere round the monster's eyes
// would otherwise test every triangle of the ground under it before the layers turn it away).
bool ProxyWanted(btBroadphaseProxy* proxy, LayerMask layers, bool triggers) {
  const PhysicsProxy* p = PhysicsCore::ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!p || (!triggers && p->trigger)) return false;
  // A body's proxy names no single collider, so it passes here and its children are judged one by
  // one in addSingleResult.
  return !p->collider || Accepts(p->collider, layers, triggers);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const Vec3& origin, const Vec3& direction, float distance, LayerMask layers, bool triggers, bool all,
              std::vector<RaycastHit>& out)
      : origin(origin), direction(direction), distance(distance), layers(layers), triggers(triggers), all(all),
        out(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(proxy, layers, triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child's index in m_triangleIndex. For a mesh it is a
    // triangle number, which does no harm: ColliderOf returns an object's own collider before it
    // looks at the index.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsCore::ColliderOf(r.m_collisionObject, child);
    // A ray that starts inside a collider (a camera inside the player's capsule) passes out of it.
    if (!Accepts(c, layers, triggers) || c->ContainsPoint(origin)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() > 0) n.normalize();
    RaycastHit hit{c, &c->Object(), origin + direction * (distance * r.m_hitFraction), ToVec(n),
                   distance * r.m_hitFraction};
    // One collider can be hit several times, as a mesh is on its front and back, so only its
    // nearest hit is kept. Leaving m_closestHitFraction alone keeps the ray at full length for
    // colliders further on.
    if (all) {
      auto same = std::find_if(out.begin(), out.end(), [&](const RaycastHit& h) { return h.collider == c; });
      if (same == out.end()) {
        out.push_back(hit);
      } else if (hit.distance < same->distance) {
        *same = hit;
      }
      return m_closestHitFraction;  // keep looking past this hit
    }
    // Shortening the fraction lets Bullet skip whatever lies beyond. With a distance of 20, a hit
    // at 0.25 is 5 units away and later hits must be nearer than that.
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      if (out.empty()) out.push_back(hit);
      out.front() = hit;
    }
    return m_closestHitFraction;
  }

  Vec3 origin, direction;
  float distance;
  LayerMask layers;
  bool triggers, all;
  std::vector<RaycastHit>& out;
};

struct SphereCallback : btCollisionWorld::ContactResultCallback {
  SphereCallback(const btCollisionObject* probe, LayerMask layers, bool triggers, std::vector<Collider*>& out)
      : probe(probe), layers(layers), triggers(triggers), out(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(proxy, layers, triggers); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet also reports points where the shapes are still apart; a positive distance is a gap,
    // and exactly zero counts as touching.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe may come as either of the pair, so the other side, with its own child index, is
    // the one to look up.
    const bool probeIsA = a->getCollisionObject() == probe;
    Collider* c = PhysicsCore::ColliderOf((probeIsA ? b : a)->getCollisionObject(), probeIsA ? indexB : indexA);
    if (Accepts(c, layers, triggers) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return 0;
  }

  const btCollisionObject* probe;
  LayerMask layers;
  bool triggers;
  std::vector<Collider*>& out;
};

}  // namespace

void PhysicsQuery::Ray(PhysicsCore& core, const Vec3& origin, const Vec3& direction, float distance,
                       LayerMask layers, bool triggers, bool all, std::vector<RaycastHit>& out) {
  RayCallback cb(origin, direction, distance, layers, triggers, all, out);
  core.World().rayTest(ToBt(origin), ToBt(origin + direction * distance), cb);
}

void PhysicsQuery::Sphere(PhysicsCore& core, const Vec3& centre, float radius, LayerMask layers, bool triggers,
                          std::vector<Collider*>& out) {
  // The sphere and probe live on the stack and are never added to the world; contactTest needs
  // them only for the length of the call.
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  SphereCallback cb(&probe, layers, triggers, out);
  core.World().contactTest(&probe, cb);
}

}  // namespace engine
