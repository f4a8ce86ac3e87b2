#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/BulletState.h"
#include "engine/physics/PhysicsCore.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Bullet keeps points up to 2 cm apart in a manifold; a solid pair counts as touching a
// little before it is pressed together, and ends only when the manifold is empty, so resting
// bodies that jitter by a millimetre do not land again and again. A volume needs overlap.
constexpr float kSolidTouch = 0.01f;
constexpr float kTriggerTouch = 0.0f;

bool Gone(const Collider& c) { return c.IsDestroyPending() || c.Object().IsDestroyPending(); }

}  // namespace

uint64_t ContactTracker::KeyOf(const Collider& a, const Collider& b) {
  const uint64_t ia = a.state_->id, ib = b.state_->id;
  return ia < ib ? (ia << 32) | ib : (ib << 32) | ia;
}

Vec3 ContactTracker::PreStepVelocity(const Collider& collider) {
  const ColliderState& st = *collider.state_;
  if (st.body) return st.body->state_->preStepVelocity;
  if (st.rider) return st.rider->state_->preStepVelocity;
  return st.velocity;
}

// Room for the touching pairs of a level full of the hens' eggs, so that the lists do not grow to
// it one allocation at a time in the middle of play.
ContactTracker::ContactTracker() {
  contacts_.reserve(1024);
  pairs_.reserve(512);
  nextPairs_.reserve(512);
  events_.reserve(256);
  dispatching_.reserve(256);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  contacts_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* a = PhysicsCore::ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = PhysicsCore::ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      contacts_.push_back(
          Contact{KeyOf(*a, *b), a, b, pt.getDistance(), ToVec(pt.getPositionWorldOnB()), ToVec(pt.m_normalWorldOnB)});
    }
  }
  // The closest point of each pair stands for it.
  std::sort(contacts_.begin(), contacts_.end(), [](const Contact& x, const Contact& y) {
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  // Both lists are sorted by key: one walk finds the pairs that began, go on and ended.
  nextPairs_.clear();
  size_t old = 0;
  auto endPair = [this](Pair& p) {
    if (p.trigger) events_.push_back(Event{Kind::Exit, p.a, p.b});
  };
  for (size_t i = 0; i < contacts_.size(); ++i) {
    if (i > 0 && contacts_[i].key == contacts_[i - 1].key) continue;
    const Contact& c = contacts_[i];
    for (; old < pairs_.size() && pairs_[old].key < c.key; ++old) endPair(pairs_[old]);
    const bool trigger = c.a->IsTrigger() || c.b->IsTrigger();
    const bool touching = c.distance <= (trigger ? kTriggerTouch : kSolidTouch);
    if (old < pairs_.size() && pairs_[old].key == c.key) {
      Pair& p = pairs_[old++];
      if (p.trigger != trigger) {
        endPair(p);  // a solid turned into a volume or back: that touch ends, the new kind begins
      } else if (trigger && !touching) {  // left the volume
        endPair(p);
        continue;
      } else {
        if (trigger) events_.push_back(Event{Kind::Stay, p.a, p.b});
        nextPairs_.push_back(std::move(p));
        continue;
      }
    }
    if (!touching) continue;
    nextPairs_.push_back(Pair{c.key, Ref<Collider>(c.a), Ref<Collider>(c.b), trigger});
    events_.push_back(Event{trigger ? Kind::Enter : Kind::Collision, Ref<Collider>(c.a), Ref<Collider>(c.b), c.pointOnB,
                            c.normalOnB, PreStepVelocity(*c.a), PreStepVelocity(*c.b)});
  }
  for (; old < pairs_.size(); ++old) endPair(pairs_[old]);
  std::swap(pairs_, nextPairs_);
  nextPairs_.clear();
}

void ContactTracker::CarryOver() {
  for (const Pair& p : pairs_)
    if (p.trigger) events_.push_back(Event{Kind::Stay, p.a, p.b});
}

void ContactTracker::Forget(Collider& collider) {
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a.Unchecked() != &collider && p.b.Unchecked() != &collider) return false;
    if (p.trigger) events_.push_back(Event{Kind::Exit, p.a, p.b});
    return true;
  });
}

void ContactTracker::Dispatch() {
  dispatching_.clear();
  std::swap(dispatching_, events_);
  // Kind by kind (enters, stays, exits, then collisions), each in the order it was found.
  for (const Kind kind : {Kind::Enter, Kind::Stay, Kind::Exit, Kind::Collision})
    for (const Event& e : dispatching_)
      if (e.kind == kind) DispatchOne(e);
  dispatching_.clear();
}

void ContactTracker::DispatchOne(const Event& e) {
  // Re-checked before each side: the first side's handlers may destroy or disable the other.
  auto usable = [&](const Collider* c) { return c && !Gone(*c) && (e.kind == Kind::Exit || c->IsInPhysicsWorld()); };
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  if (!usable(a) || !usable(b)) return;
  if (e.kind == Kind::Collision) {
    const Collision forA = Seen(*b, e, true);
    Send(*a, e.kind, *b, &forA);
    if (!usable(a) || !usable(b)) return;
    const Collision forB = Seen(*a, e, false);
    Send(*b, e.kind, *a, &forB);
    return;
  }
  Send(*a, e.kind, *b, nullptr);
  if (usable(a) && usable(b)) Send(*b, e.kind, *a, nullptr);
}

Collision ContactTracker::Seen(Collider& other, const Event& e, bool fromA) {
  Collision c;
  c.collider = &other;
  c.rigidBody = other.AttachedRigidBody();
  c.object = &other.Object();
  c.relativeVelocity = fromA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  c.point = e.point;
  c.normal = fromA ? e.normal : -e.normal;
  return c;
}

void ContactTracker::Send(Collider& receiver, Kind kind, Collider& other, const Collision* collision) {
  SceneObject* first = &receiver.Object();
  RigidBody* body = receiver.AttachedRigidBody();
  SceneObject* second = body && &body->Object() != first ? &body->Object() : nullptr;
  for (SceneObject* obj : {first, second}) {
    if (!obj) continue;
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < obj->Components().size(); ++i) {
      Component* c = obj->Components()[i].get();
      if (!c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
      switch (kind) {
        case Kind::Enter: c->OnTriggerEnter(other); break;
        case Kind::Stay: c->OnTriggerStay(other); break;
        case Kind::Exit: c->OnTriggerExit(other); break;
        case Kind::Collision: c->OnCollisionEnter(*collision); break;
      }
    }
  }
}

}  // namespace engine
