// The per-step half of PhysicsSync: placements and changed settings in before a step, spins
// held to their limits and dynamic bodies written back after it.
#include <algorithm>

#include "engine/physics/PhysicsCore.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Farther than this in one step is a teleport, not a motion (50 m/s at the 0.02 s step).
constexpr float kTeleportDistance = 1.0f;

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

void PhysicsSync::PushTransforms() {
  Flush();
  // Only what the setters marked is applied or rebuilt: a level at rest compares no settings.
  // Both lists by index: a warning's listener could add to them.
  for (size_t i = 0; i < settingsChanged_.size(); ++i) {
    RigidBody& b = *settingsChanged_[i];
    if (b.state_->settingsChanged && b.ApplySettings(false)) OnBodyKindChanged(b);
  }
  settingsChanged_.clear();
  for (TerrainCollider* t : terrains_)
    if (t->SourceChanged()) NoteShapeChanged(*t);
  for (size_t i = 0; i < shapesChanged_.size(); ++i) {
    Collider& c = *shapesChanged_[i];
    if (c.state_->shapeChanged) Attach(c);
  }
  shapesChanged_.clear();
  // Placements are read only where a transform changed since they were last pushed: a level
  // at rest costs a stamp comparison per collider, not a walk of its parents' matrices; when
  // no transform anywhere moved since the last push (and no object changed layer), not even that.
  const uint64_t newestStamp = Transform::NewestStamp();
  const uint64_t layerChanges = SceneObject::LayerChanges();
  const bool anyMoved = newestStamp != seenStamp_;
  const bool anyLayerChanged = layerChanges != seenLayerChanges_;
  seenStamp_ = newestStamp;
  seenLayerChanges_ = layerChanges;
  if (anyMoved || anyLayerChanged) PushPlacements(anyMoved, anyLayerChanged);
  Flush();  // bodies whose colliders were rebuilt above
}

void PhysicsSync::PushPlacements(bool anyMoved, bool anyLayerChanged) {
  btDiscreteDynamicsWorld& world = core_.World();
  for (RigidBody* b : bodies_) {
    BodyState& bs = *b->state_;
    if (!bs.inWorld) continue;
    const int layer = anyLayerChanged ? b->Object().Layer() : bs.proxy.layer;
    if (layer != bs.proxy.layer) {
      bs.proxy.layer = layer;
      core_.Refilter(*bs.body);
    }
    if (!anyMoved) continue;
    const uint64_t stamp = b->GetTransform().PlacementStamp();
    if (stamp == bs.placementStamp) continue;
    bs.placementStamp = stamp;
    const Vec3 p = b->GetTransform().Position();
    const Quat r = b->GetTransform().Rotation();
    if (p == bs.position && r == bs.rotation) continue;
    const bool jumped = glm::distance(p, bs.position) > kTeleportDistance;
    bs.position = p;
    bs.rotation = r;
    const btTransform t = ToBt(p, r);
    // A kinematic body keeps its previous placement as the interpolation start, from which
    // Bullet works out the velocity it pushes with; a jump (picked up into the hand, put back
    // at a spawn point) must not fling what it lands next to.
    bs.body->setWorldTransform(t);
    core_.NoteEdit();
    if (!b->IsKinematic() || jumped) {
      bs.body->setInterpolationWorldTransform(t);
      bs.body->activate(true);
    }
    world.updateSingleAabb(bs.body.get());
  }
  for (Collider* collider : colliders_) {
    Collider& c = *collider;
    ColliderState& st = *c.state_;
    const bool moved = anyMoved && c.GetTransform().PlacementStamp() != st.placementStamp;
    if (moved && c.GetTransform().LossyScale() != st.scale) {
      Attach(c);
      continue;
    }
    if (!st.object || !st.object->getBroadphaseHandle()) continue;
    const int layer = anyLayerChanged ? c.Object().Layer() : st.proxy.layer;
    if (layer != st.proxy.layer) {
      st.proxy.layer = layer;
      core_.Refilter(*st.object);
    }
    if (moved) Place(c);
  }
}

void PhysicsSync::Place(Collider& collider) {
  ColliderState& st = *collider.state_;
  st.placementStamp = collider.GetTransform().PlacementStamp();
  const Vec3 oldPosition = st.position;
  const Quat oldRotation = st.rotation;
  ReadPlacement(collider, st.position, st.rotation, st.scale);
  if (st.position == oldPosition && st.rotation == oldRotation) return;
  st.world = ShapeWorld(collider, st.position, st.rotation, st.scale);
  if (!st.object || !st.object->getBroadphaseHandle()) return;
  core_.NoteEdit();
  st.object->setWorldTransform(st.world);
  core_.World().updateSingleAabb(st.object.get());
}

// Only for an awake body: Bullet stills a body as it falls asleep, and every call that sets a
// spin wakes it.
void PhysicsSync::LimitSpin(const RigidBody& b) {
  btRigidBody& body = *b.state_->body;
  const btScalar limit = std::max(0.0f, b.maxAngularVelocity_);
  const btScalar spin = body.getAngularVelocity().length();
  if (spin > limit && spin > 0) body.setAngularVelocity(body.getAngularVelocity() * (limit / spin));
}

bool PhysicsSync::BeforeStep() {
  bool anyAwake = false;
  for (RigidBody* b : bodies_) {
    BodyState& bs = *b->state_;
    bs.preStepVelocity = ToVec(bs.body->getLinearVelocity());
    if (!bs.inWorld || b->isKinematic_ || !bs.body->isActive()) continue;
    LimitSpin(*b);
    anyAwake = true;
  }
  return anyAwake;
}

bool PhysicsSync::AfterStep() {
  writeOrder_.clear();
  for (RigidBody* b : bodies_) {
    BodyState& bs = *b->state_;
    if (!bs.inWorld || b->isKinematic_ || !bs.body->isActive()) continue;
    LimitSpin(*b);
    bs.depth = Depth(b->GetTransform());
    // Parents before children, in registration order within a depth: an insertion into a list
    // sorted already needs no scratch memory (a stable sort takes some every step) and costs
    // next to nothing when the bodies share one depth, as they nearly always do.
    auto at = std::upper_bound(writeOrder_.begin(), writeOrder_.end(), bs.depth,
                               [](int depth, const RigidBody* other) { return depth < other->state_->depth; });
    writeOrder_.insert(at, b);
  }
  for (RigidBody* b : writeOrder_) {
    const btTransform& t = b->state_->body->getWorldTransform();
    b->GetTransform().SetPositionAndRotation(ToVec(t.getOrigin()), ToQuat(t.getRotation()));
  }
  // Read back once all are written: a child's world placement depends on its parent's.
  for (RigidBody* b : writeOrder_) {
    b->state_->position = b->GetTransform().Position();
    b->state_->rotation = b->GetTransform().Rotation();
    b->state_->placementStamp = b->GetTransform().PlacementStamp();
  }
  return !writeOrder_.empty();
}

void PhysicsSync::OnTerrainEdited(Collider& terrain, const Vec3& worldMin, const Vec3& worldMax) {
  ColliderState& st = *terrain.state_;
  core_.NoteEdit();  // the heights under a kinematic volume changed too
  if (!st.object || !st.object->getBroadphaseHandle()) return;
  btBroadphaseProxy* terrainProxy = st.object->getBroadphaseHandle();
  btOverlappingPairCache* pairs = core_.World().getBroadphase()->getOverlappingPairCache();
  const btVector3 lo = ToBt(worldMin - Vec3(0.5f)), hi = ToBt(worldMax + Vec3(0.5f));
  // Only the bodies over the edit: cleaning every pair of the terrain would make far-away
  // resting bodies report a fresh landing.
  for (RigidBody* b : bodies_) {
    BodyState& bs = *b->state_;
    if (!bs.inWorld || b->isKinematic_) continue;
    btVector3 bodyLo, bodyHi;
    bs.body->getAabb(bodyLo, bodyHi);
    if (!TestAabbAgainstAabb2(lo, hi, bodyLo, bodyHi)) continue;
    if (btBroadphasePair* pair = pairs->findPair(terrainProxy, bs.body->getBroadphaseHandle()))
      pairs->cleanOverlappingPair(*pair, &core_.Dispatcher());
    bs.body->activate(true);
  }
}

}  // namespace engine
