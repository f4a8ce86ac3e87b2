#include "engine/physics/CompoundCcdWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

namespace engine {
namespace {

// The first solid thing that does not move by itself (the terrain, a floor, a wall, a door
// swung by its animation, the player) ahead along a sweep. What the pairing rules keep apart,
// triggers, and a touch the motion leaves or only grazes (a crate sliding over the floor) are
// skipped, as in Bullet's own sweep. Other dynamic bodies are left to the discrete contacts: a
// sweep cannot know where they will be at the end of the step.
struct SolidAhead : btCollisionWorld::ClosestConvexResultCallback {
  SolidAhead(btCollisionObject& me, const btVector3& from, const btVector3& to, btOverlappingPairCache& pairs,
             btDispatcher& dispatcher, btScalar allowedPenetration)
      : ClosestConvexResultCallback(from, to),
        me(me),
        pairs(pairs),
        dispatcher(dispatcher),
        allowedPenetration(allowedPenetration) {
    m_collisionFilterGroup = me.getBroadphaseHandle()->m_collisionFilterGroup;
    m_collisionFilterMask = me.getBroadphaseHandle()->m_collisionFilterMask;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == &me || !other->isStaticOrKinematicObject() || !other->hasContactResponse()) return false;
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    if (pairs.getOverlapFilterCallback() && !pairs.needsBroadphaseCollision(proxy, me.getBroadphaseHandle()))
      return false;
    return dispatcher.needsCollision(&me, other) && dispatcher.needsResponse(&me, other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    if (result.m_hitCollisionObject == &me || !result.m_hitCollisionObject->hasContactResponse()) return 1;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                result.m_hitNormalLocal;
    const btVector3 motion = m_convexToWorld - m_convexFromWorld;
    // The cast of one box against another may give the normal either way round; a touch
    // reached from apart is met head on.
    if (result.m_hitFraction > 0 && normal.dot(motion) > 0) normal = -normal;
    if (normal.dot(motion) >= -allowedPenetration) return 1;
    result.m_hitNormalLocal = normal;
    return ClosestConvexResultCallback::addSingleResult(result, true);
  }

  btCollisionObject& me;
  btOverlappingPairCache& pairs;
  btDispatcher& dispatcher;
  btScalar allowedPenetration;
};

}  // namespace

btScalar CompoundCcdWorld::Thickness(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 size = hi - lo;
  return std::max(btScalar(0.01), std::min({size.x(), size.y(), size.z()}));
}

void CompoundCcdWorld::internalSingleStepSimulation(btScalar timeStep) {
  btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
  releasePredictiveContacts();
}

void CompoundCcdWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  if (!getDispatchInfo().m_useContinuous) return;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    body.setHitFraction(1);
    if (body.isActive() && !body.isStaticOrKinematicObject() && body.getCcdSquareMotionThreshold() > 0)
      PredictContacts(body, timeStep);
  }
}

void CompoundCcdWorld::PredictContacts(btRigidBody& body, btScalar timeStep) {
  btTransform predicted;
  body.predictIntegratedTransform(timeStep, predicted);
  const btTransform& now = body.getWorldTransform();
  const btScalar threshold = body.getCcdSquareMotionThreshold();
  const btVector3 travel = predicted.getOrigin() - now.getOrigin();
  const btCollisionShape& shape = *body.getCollisionShape();
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    if (travel.length2() > threshold && shape.isConvex())
      SweepAndPredict(body, -1, static_cast<const btConvexShape&>(shape), now, predicted.getOrigin(), predicted);
    return;
  }
  // Each convex collider on its own, turned as it is now and carried to where its centre goes:
  // a collider off the body's centre (a revolver's grip) also sweeps the path its turning gives.
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int c = 0; c < compound.getNumChildShapes(); ++c) {
    const btCollisionShape& child = *compound.getChildShape(c);
    if (!child.isConvex()) continue;
    const btTransform from = now * compound.getChildTransform(c);
    const btVector3 to = predicted * compound.getChildTransform(c).getOrigin();
    if ((to - from.getOrigin()).length2() > threshold)
      SweepAndPredict(body, c, static_cast<const btConvexShape&>(child), from, to, predicted);
  }
}

void CompoundCcdWorld::SweepAndPredict(btRigidBody& body, int child, const btConvexShape& shape,
                                       const btTransform& from, const btVector3& to, const btTransform& predicted) {
  // The sweep starts a collider's thickness back along the path, so that a corner already a
  // little inside the ground is still found, and reaches half a thickness beyond the step, for
  // the pull of gravity and the turning that the sweep leaves out. A contact further away than
  // the body comes in the step holds nothing back.
  const btScalar thickness = Thickness(shape);
  const btVector3 path = to - from.getOrigin();
  const btScalar length = path.length();
  const btVector3 direction = path / length;
  const btVector3 start = from.getOrigin() - direction * thickness;
  const btVector3 end = to + direction * (thickness * btScalar(0.5));
  // Only an approach deeper than a quarter of the thickness counts: grazing and sliding never do.
  const btScalar allowed = std::min(getDispatchInfo().m_allowedCcdPenetration, thickness * btScalar(0.25));
  SolidAhead ahead(body, start, end, *getBroadphase()->getOverlappingPairCache(), *getDispatcher(), allowed);
  convexSweepTest(&shape, btTransform(from.getBasis(), start), btTransform(from.getBasis(), end), ahead);
  if (!ahead.hasHit() || ahead.m_closestHitFraction >= 1) return;

  // As Bullet does for a convex body: the body's centre may come along the normal only as far
  // as the collider goes before touching (nothing if it touches already), less what the body's
  // turning adds to the collider's own path. Held at the centre, the contact stops the fall
  // without setting the body spinning; the solver keeps it there, with no bounce, and the
  // discrete contacts of the collider take over at the next step.
  const btCollisionObject& other = *ahead.m_hitCollisionObject;
  const btVector3& normal = ahead.m_hitNormalWorld;
  const btScalar beforeTouch = ahead.m_closestHitFraction * (length + thickness * btScalar(1.5)) - thickness;
  const btVector3 touchingNow = ahead.m_hitPointWorld - direction * std::max(btScalar(0), beforeTouch);
  const btVector3 touchingNext = predicted * body.getWorldTransform().invXform(touchingNow);
  const btVector3 centreTravel = predicted.getOrigin() - body.getWorldTransform().getOrigin();
  const btScalar turning = (touchingNext - touchingNow - centreTravel).dot(-normal);
  const btScalar distance = std::max(btScalar(0), std::max(btScalar(0), beforeTouch) * direction.dot(-normal) - turning);
  const btVector3& onOther = ahead.m_hitPointWorld;
  const btVector3& centre = body.getWorldTransform().getOrigin();
  btManifoldPoint point(btVector3(0, 0, 0), other.getWorldTransform().invXform(onOther), normal, distance);
  point.m_index0 = child;
  btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, &other);
  m_predictiveManifolds.push_back(manifold);
  btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
  added.m_combinedRestitution = 0;
  added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, &other);
  added.m_positionWorldOnA = centre;
  added.m_positionWorldOnB = onOther;
}

}  // namespace engine
