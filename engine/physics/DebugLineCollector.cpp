/*
 * Draws one collision object's debug lines, coloured by the kind and motion found in its
 * PhysicsProxy; objects without a proxy are skipped.
 */
#include "engine/physics/DebugLineCollector.h"

namespace engine {

void DebugLineCollector::DrawObject(btCollisionWorld& world, const btCollisionObject& object) {
  const PhysicsProxy* p = static_cast<const PhysicsProxy*>(object.getUserPointer());
  if (!p) return;
  btVector3 color(0.4f, 0.8f, 0.4f);  // static
  // The order decides: a trigger on a kinematic body shows as a trigger. Dynamic bodies turn
  // duller once asleep.
  if (p->trigger) {
    color = btVector3(1.0f, 0.85f, 0.2f);
  } else if (p->mover) {
    color = btVector3(0.2f, 0.9f, 0.9f);
  } else if (p->motion == Motion::Kinematic) {
    color = btVector3(0.3f, 0.5f, 1.0f);
  } else if (p->motion == Motion::Dynamic) {
    color = object.isActive() ? btVector3(1.0f, 0.4f, 0.3f) : btVector3(0.6f, 0.4f, 0.4f);
  }
  const btCollisionShape* shape = object.getCollisionShape();
  // Terrain gets only its world bounding box, since debugDrawObject would go through its triangles
  // one by one.
  if (shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
    btVector3 lo, hi;
    shape->getAabb(object.getWorldTransform(), lo, hi);
    drawBox(lo, hi, color);
    return;
  }
  world.debugDrawObject(object.getWorldTransform(), shape, color);
}

}  // namespace engine
