#pragma once
// Turns Bullet's contact manifolds into trigger and collision events: compares the touching
// pairs of this step with the previous one, buffers what changed and dispatches it after the
// step. Internal to engine/physics.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionDispatcher;

namespace engine {

class Collider;
class Component;

class ContactTracker {
 public:
  ContactTracker();
  // Reads every manifold after a step and buffers the events.
  void Collect(btCollisionDispatcher& dispatcher);
  // After a step in which nothing moved and nothing was edited: the same pairs touch as
  // before, so only the volumes' stays are due (what Collect would find, without the walk).
  void CarryOver();
  // Sends the buffered events to the components (see PhysicsWorld.h for the rules).
  void Dispatch();
  // A collider leaves the simulation: its pairs end now; volumes it was inside get an exit
  // at the next dispatch if both sides still exist.
  void Forget(Collider& collider);

 private:
  enum class Kind : uint8_t { Enter, Stay, Exit, Collision };
  struct Pair {
    uint64_t key = 0;
    Ref<Collider> a, b;
    bool trigger = false;
  };
  struct Contact {  // one manifold point, named by its collider pair
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    float distance = 0.0f;
    Vec3 pointOnB{0};
    Vec3 normalOnB{0};  // from b towards a
  };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
    Vec3 point{0};
    Vec3 normal{0};     // from b towards a
    Vec3 velocityA{0};  // each side's velocity before the step
    Vec3 velocityB{0};
  };
  static uint64_t KeyOf(const Collider& a, const Collider& b);
  static Vec3 PreStepVelocity(const Collider& collider);
  static void Send(Collider& receiver, Kind kind, Collider& other, const Collision* collision);
  static Collision Seen(Collider& other, const Event& e, bool fromA);
  void DispatchOne(const Event& e);

  // The pairs touching after the last step, by key; each step merges them with the sorted
  // contacts into the other list. All these lists keep their memory: no allocation once warm.
  std::vector<Pair> pairs_;
  std::vector<Pair> nextPairs_;
  std::vector<Contact> contacts_;
  std::vector<Event> events_;
  std::vector<Event> dispatching_;
};

}  // namespace engine
