#pragma once
// The dynamics world with continuous collision for bodies made of several colliders. Bullet
// looks ahead only for bodies whose shape is convex; every body here has a compound shape, so a
// thrown revolver or a dropped battery pack went through the terrain between two steps. Here a
// body that moves further in a step than its motion threshold sweeps each of its convex
// colliders along the step, and where one would reach something solid that does not move by
// itself, the solver gets a contact ahead of time that lets the body come only as far as the
// touch (Bullet's predictive contacts). Internal to engine/physics.
#include "engine/physics/BulletState.h"

namespace engine {

class CompoundCcdWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // A collider's thinnest side: a body that moves more than half its thinnest collider's
  // thickness in a step looks ahead.
  static btScalar Thickness(const btCollisionShape& shape);

 protected:
  void createPredictiveContacts(btScalar timeStep) override;
  // The contacts made ahead of time are let go as the step ends: outside a step the dispatcher
  // holds only real ones, which the contact events read, and none names a body removed since.
  void internalSingleStepSimulation(btScalar timeStep) override;

 private:
  void PredictContacts(btRigidBody& body, btScalar timeStep);
  // Sweeps the body's collider `child` (-1 for a body that is one convex shape) from `from` to
  // `to` without turning and adds a contact ahead of what it would reach first; the body is
  // `predicted` to be there at the end of the step.
  void SweepAndPredict(btRigidBody& body, int child, const btConvexShape& shape, const btTransform& from,
                       const btVector3& to, const btTransform& predicted);
};

}  // namespace engine
