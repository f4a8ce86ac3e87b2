#pragma once
// The Bullet world and the rules of who touches whom. Internal to engine/physics.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/physics/BulletState.h"

namespace engine {

class PhysicsCore {
 public:
  PhysicsCore();
  ~PhysicsCore();
  PhysicsCore(const PhysicsCore&) = delete;
  PhysicsCore& operator=(const PhysicsCore&) = delete;

  btDiscreteDynamicsWorld& World() { return *world_; }
  btCollisionDispatcher& Dispatcher() { return *dispatcher_; }

  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((matrix_[static_cast<size_t>(a)] >> b) & 1u);
  }
  // Whether two proxies may pair at all (layers, triggers, who moves).
  bool MayPair(const PhysicsProxy& a, const PhysicsProxy& b) const;

  // Re-runs pairing for an object after its layer, motion or trigger flag changed.
  void Refilter(btCollisionObject& object);

  // Something in the simulation was added, removed, moved, re-shaped or re-paired by us.
  // With none of that and no dynamic body awake, a step cannot change any contact.
  void NoteEdit() { edited_ = true; }
  // Whether anything was edited since the last call.
  bool TakeEdits() { return std::exchange(edited_, false); }

  // The collider behind a Bullet object; `childIndex` picks the child of a body's compound.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
  }

 private:
  struct Filter;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<Filter> filter_;
  std::array<uint32_t, 32> matrix_;
  bool edited_ = true;
};

}  // namespace engine
