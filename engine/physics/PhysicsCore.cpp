#include "engine/physics/PhysicsCore.h"

#include "engine/physics/RigidBody.h"

namespace engine {

// Pairing is decided here rather than by Bullet's group and mask bits, so that the layer
// matrix, trigger volumes and the character mover follow one set of rules.
struct PhysicsCore::Filter : btOverlapFilterCallback {
  explicit Filter(const PhysicsCore& core) : core(core) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const PhysicsProxy* pa = ProxyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PhysicsProxy* pb = ProxyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return pa && pb && core.MayPair(*pa, *pb);
  }
  const PhysicsCore& core;
};

PhysicsCore::PhysicsCore()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<Filter>(*this)) {
  matrix_.fill(0xFFFFFFFFu);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders are only re-bounded when they move (PhysicsSync does it), which keeps a
  // level of hundreds of boxes cheap to step.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsCore::~PhysicsCore() {
  // Every collider and body removed itself already; drop anything Bullet still lists.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void PhysicsCore::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  auto set = [&](int x, int y) {
    if (collide) {
      matrix_[static_cast<size_t>(x)] |= 1u << y;
    } else {
      matrix_[static_cast<size_t>(x)] &= ~(1u << y);
    }
  };
  set(a, b);
  set(b, a);
  // Pairs formed under the old rule must be formed again.
  for (int i = 0; i < world_->getNumCollisionObjects(); ++i) Refilter(*world_->getCollisionObjectArray()[i]);
}

bool PhysicsCore::MayPair(const PhysicsProxy& a, const PhysicsProxy& b) const {
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) {
    // A volume notices things that move; two volumes never report each other.
    return !(a.trigger && b.trigger) && (a.motion != Motion::Static || b.motion != Motion::Static);
  }
  if (a.mover || b.mover) {
    // The mover sweeps against the world itself; in the simulation it only has to stop
    // dynamic bodies that fall onto it.
    const PhysicsProxy& other = a.mover ? b : a;
    return !other.mover && other.motion == Motion::Dynamic;
  }
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

void PhysicsCore::Refilter(btCollisionObject& object) {
  NoteEdit();
  if (object.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&object);
}

Collider* PhysicsCore::ColliderOf(const btCollisionObject* object, int childIndex) {
  const PhysicsProxy* proxy = ProxyOf(object);
  if (!proxy) return nullptr;
  if (proxy->collider) return proxy->collider;
  if (!proxy->body) return nullptr;
  return proxy->body->ChildCollider(childIndex);
}

}  // namespace engine
