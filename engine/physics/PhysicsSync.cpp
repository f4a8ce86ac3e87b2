#include "engine/physics/PhysicsSync.h"

#include <algorithm>

#include "engine/physics/BallJoint.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsCore.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr int kAllGroups = -1;
// Farther than this in one step is a teleport, not a motion (50 m/s at the 0.02 s step).
constexpr float kTeleportDistance = 1.0f;

bool IsUnder(const Transform& t, const Transform& ancestor) { return &t == &ancestor || t.IsChildOf(ancestor); }

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

PhysicsSync::~PhysicsSync() {
  for (BallJoint* j : joints_) Disconnect(*j);
  // Components normally leave first; a system torn down early must not leave them pointing here.
  for (Collider* c : colliders_) c->state_->registered = false;
  for (RigidBody* b : bodies_) b->state_->registered = false;
}

// ------------------------------------------------------------------ registration

void PhysicsSync::AddCollider(Collider& collider) {
  ColliderState& st = *collider.state_;
  if (st.registered) return;
  st.registered = true;
  st.dirty = true;
  colliders_.push_back(&collider);
  seenParams_.emplace_back();
  if (auto* terrain = dynamic_cast<TerrainCollider*>(&collider)) terrains_.push_back(terrain);
  dirty_ = true;
}

void PhysicsSync::RemoveCollider(Collider& collider) {
  ColliderState& st = *collider.state_;
  if (!st.registered) return;
  Detach(collider);
  contacts_.Forget(collider);
  st.registered = false;
  const auto at = std::find(colliders_.begin(), colliders_.end(), &collider);
  seenParams_.erase(seenParams_.begin() + (at - colliders_.begin()));
  colliders_.erase(at);
  // By address: in a base destructor the collider no longer knows it was a terrain.
  std::erase_if(terrains_, [&](TerrainCollider* t) { return static_cast<Collider*>(t) == &collider; });
}

void PhysicsSync::AddBody(RigidBody& body) {
  BodyState& bs = *body.state_;
  if (bs.registered) return;
  bs.registered = true;
  bs.dirty = true;
  bodies_.push_back(&body);
  // Colliders already on this object or below it now move with the body.
  for (Collider* c : colliders_)
    if (IsUnder(c->GetTransform(), body.GetTransform())) c->state_->dirty = true;
  dirty_ = true;
}

void PhysicsSync::RemoveBody(RigidBody& body) {
  BodyState& bs = *body.state_;
  if (!bs.registered) return;
  LetGoOfJoints(body);
  core_.NoteEdit();
  if (bs.inWorld) core_.World().removeRigidBody(bs.body.get());
  bs.inWorld = false;
  for (Collider* c : bs.children) {
    c->state_->body = nullptr;
    c->state_->dirty = true;  // becomes static, or joins a body further up
  }
  for (Collider* c : bs.riders) {
    c->state_->rider = nullptr;
    c->state_->dirty = true;
  }
  bs.children.clear();
  bs.riders.clear();
  bs.compound = std::make_unique<btCompoundShape>(false);
  bs.body->setCollisionShape(bs.compound.get());
  bs.registered = false;
  std::erase(bodies_, &body);
  dirty_ = true;
}

void PhysicsSync::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->state_->dirty) Attach(i);
  for (RigidBody* b : bodies_)
    if (b->state_->dirty) RebuildBody(*b);
  ConnectJoints();
}

// ------------------------------------------------------------------ joints

void PhysicsSync::AddJoint(BallJoint& joint) {
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
  dirty_ = true;
}

void PhysicsSync::RemoveJoint(BallJoint& joint) {
  Disconnect(joint);
  std::erase(joints_, &joint);
}

void PhysicsSync::Disconnect(BallJoint& joint) {
  if (!joint.constraint_) return;
  core_.NoteEdit();
  core_.World().removeConstraint(joint.constraint_);
  delete joint.constraint_;
  joint.constraint_ = nullptr;
  joint.heldA_ = joint.heldB_ = nullptr;
}

void PhysicsSync::LetGoOfJoints(const RigidBody& body) {
  for (BallJoint* j : joints_) {
    if (j->heldA_ != &body && j->heldB_ != &body) continue;
    Disconnect(*j);
    dirty_ = true;
  }
}

void PhysicsSync::ConnectJoints() {
  for (BallJoint* j : joints_) {
    if (j->constraint_) continue;
    RigidBody* a = j->OwnBody();
    RigidBody* b = j->OtherBody();
    if (!a || !b || a == b || !a->state_->inWorld || !b->state_->inWorld) continue;
    const Vec3 anchor = j->GetTransform().TransformPoint(j->anchor);
    const btVector3 pivotA = a->state_->body->getWorldTransform().invXform(ToBt(anchor));
    const btVector3 pivotB = b->state_->body->getWorldTransform().invXform(ToBt(anchor));
    j->constraint_ = new btPoint2PointConstraint(*a->state_->body, *b->state_->body, pivotA, pivotB);
    core_.World().addConstraint(j->constraint_, !j->enableCollision);
    core_.NoteEdit();
    j->heldA_ = a;
    j->heldB_ = b;
  }
}

// ------------------------------------------------------------------ attachment

RigidBody* PhysicsSync::FindBody(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    for (const auto& component : t->Object().Components()) {
      auto* rb = dynamic_cast<RigidBody*>(component.get());
      if (rb && rb->state_->registered) return rb;
    }
  }
  return nullptr;
}

void PhysicsSync::ReadPlacement(const Collider& collider, Vec3& position, Quat& rotation, Vec3& scale) {
  const Transform& t = collider.GetTransform();
  position = t.Position();
  rotation = t.Rotation();
  scale = t.LossyScale();
}

btTransform PhysicsSync::ShapeWorld(const Collider& collider, const Vec3& position, const Quat& rotation,
                                    const Vec3& scale) {
  if (!collider.FollowsRotationAndScale()) return ToBt(position + collider.ShapeOffset(), Quat(1, 0, 0, 0));
  // The mover's capsule stays upright whichever way its object faces.
  if (collider.IsCharacterMover())
    return ToBt(position + rotation * (collider.ShapeOffset() * scale), Quat(1, 0, 0, 0));
  return ToBt(position + rotation * (collider.ShapeOffset() * scale), rotation);
}

void PhysicsSync::Detach(Collider& collider) {
  ColliderState& st = *collider.state_;
  core_.NoteEdit();
  if (st.object && st.object->getBroadphaseHandle()) core_.World().removeCollisionObject(st.object.get());
  if (RigidBody* rider = st.rider) {
    std::erase(rider->state_->riders, &collider);
    st.rider = nullptr;
  }
  if (RigidBody* body = st.body) {
    // Out of the compound at once: the collider's shape may be freed right after this.
    BodyState& bs = *body->state_;
    auto it = std::find(bs.children.begin(), bs.children.end(), &collider);
    if (it != bs.children.end()) {
      const int index = static_cast<int>(it - bs.children.begin());
      bs.compound->removeChildShapeByIndex(index);  // Bullet swaps the last child into the gap
      std::swap(bs.children[static_cast<size_t>(index)], bs.children.back());
      bs.children.pop_back();
    }
    st.body = nullptr;
    bs.dirty = true;
    dirty_ = true;
  }
}

void PhysicsSync::SetOwnMotion(ColliderState& st, Motion motion) {
  btCollisionObject& o = *st.object;
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (st.proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (motion == Motion::Static) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.forceActivationState(ISLAND_SLEEPING);
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.forceActivationState(DISABLE_DEACTIVATION);
  }
  st.proxy.motion = motion;
}

void PhysicsSync::Attach(size_t index) {
  Collider& collider = *colliders_[index];
  ColliderState& st = *collider.state_;
  Detach(collider);
  st.dirty = false;
  st.placementStamp = collider.GetTransform().PlacementStamp();
  ReadPlacement(collider, st.position, st.rotation, st.scale);
  seenParams_[index] = collider.CurrentParams();
  st.shape.reset();
  st.shape = collider.CreateShape(collider.FollowsRotationAndScale() ? st.scale : Vec3(1));
  st.shapeFailed = !st.shape;
  if (!st.shape) return;
  st.world = ShapeWorld(collider, st.position, st.rotation, st.scale);

  RigidBody* body = FindBody(collider);
  const bool solidPart = !collider.isTrigger && collider.FollowsRotationAndScale() && !collider.IsCharacterMover();
  if (body && solidPart) {
    st.body = body;
    body->state_->children.push_back(&collider);
    body->state_->dirty = true;
    dirty_ = true;
    return;
  }
  if (!st.object) st.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *st.object;
  o.setCollisionShape(st.shape.get());
  o.setWorldTransform(st.world);
  o.setInterpolationWorldTransform(st.world);
  o.setFriction(0.5f);
  st.proxy = PhysicsProxy{};
  st.proxy.collider = &collider;
  st.proxy.trigger = collider.isTrigger;
  st.proxy.mover = collider.IsCharacterMover();
  st.proxy.layer = collider.Object().Layer();
  o.setUserPointer(&st.proxy);
  Motion motion = Motion::Static;
  if (collider.IsCharacterMover()) {
    motion = Motion::Kinematic;
  } else if (body && !collider.IsCharacterMover() && collider.FollowsRotationAndScale()) {
    st.rider = body;
    body->state_->riders.push_back(&collider);
    motion = body->state_->proxy.motion == Motion::Dynamic ? Motion::Dynamic : Motion::Kinematic;
  }
  SetOwnMotion(st, motion);
  core_.World().addCollisionObject(&o, kAllGroups, kAllGroups);
}

void PhysicsSync::RebuildBody(RigidBody& body) {
  BodyState& bs = *body.state_;
  bs.dirty = false;
  LetGoOfJoints(body);
  core_.NoteEdit();
  if (bs.inWorld) core_.World().removeRigidBody(bs.body.get());
  bs.inWorld = false;
  bs.position = body.GetTransform().Position();
  bs.rotation = body.GetTransform().Rotation();
  bs.proxy.layer = body.Object().Layer();
  const btTransform bodyWorld = ToBt(bs.position, bs.rotation);
  const btTransform toBody = bodyWorld.inverse();
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(bs.children.size()));
  for (Collider* c : bs.children) {
    ColliderState& cs = *c->state_;
    ReadPlacement(*c, cs.position, cs.rotation, cs.scale);
    cs.world = ShapeWorld(*c, cs.position, cs.rotation, cs.scale);
    compound->addChildShape(toBody * cs.world, cs.shape.get());
  }
  bs.body->setCollisionShape(compound.get());
  bs.compound = std::move(compound);
  bs.body->setWorldTransform(bodyWorld);
  bs.body->setInterpolationWorldTransform(bodyWorld);
  body.ApplySettings(true);
  if (bs.children.empty()) return;  // a body with no solid shape waits outside the simulation

  // Small, fast objects (a thrown egg) must not pass through thin walls between two steps.
  btVector3 lo, hi;
  bs.compound->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 extent = hi - lo;
  const float smallest = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
  bs.body->setCcdMotionThreshold(smallest * 0.5f);
  bs.body->setCcdSweptSphereRadius(smallest * 0.4f);
  core_.World().addRigidBody(bs.body.get(), kAllGroups, kAllGroups);
  bs.inWorld = true;
}

void PhysicsSync::ApplyBodySettings(RigidBody& body) {
  Flush();
  if (body.ApplySettings(false)) OnBodyKindChanged(body);
}

void PhysicsSync::ReapplyAllSettings() {
  for (RigidBody* b : bodies_)
    if (b->ApplySettings(true)) OnBodyKindChanged(*b);
}

void PhysicsSync::OnBodyKindChanged(RigidBody& body) {
  BodyState& bs = *body.state_;
  core_.NoteEdit();
  // Keep the body where its object is now: a carried object let go stays at the hand.
  bs.position = body.GetTransform().Position();
  bs.rotation = body.GetTransform().Rotation();
  const btTransform t = ToBt(bs.position, bs.rotation);
  bs.body->setWorldTransform(t);
  bs.body->setInterpolationWorldTransform(t);
  if (bs.inWorld) {
    LetGoOfJoints(body);
    core_.World().removeRigidBody(bs.body.get());
    core_.World().addRigidBody(bs.body.get(), kAllGroups, kAllGroups);
  }
  for (Collider* rider : bs.riders) {
    ColliderState& st = *rider->state_;
    SetOwnMotion(st, bs.proxy.motion);
    core_.Refilter(*st.object);
  }
}

// ------------------------------------------------------------------ transforms

void PhysicsSync::PushTransforms() {
  Flush();
  btDiscreteDynamicsWorld& world = core_.World();
  // Placements are read only where a transform changed since they were last pushed: a level
  // at rest costs a stamp comparison per collider, not a walk of its parents' matrices; when
  // no transform anywhere moved since the last push (and no object changed layer), not even that.
  const uint64_t newestStamp = Transform::NewestStamp();
  const uint64_t layerChanges = SceneObject::LayerChanges();
  const bool anyMoved = newestStamp != seenStamp_;
  const bool anyLayerChanged = layerChanges != seenLayerChanges_;
  seenStamp_ = newestStamp;
  seenLayerChanges_ = layerChanges;
  for (RigidBody* b : bodies_) {
    BodyState& bs = *b->state_;
    if (b->ApplySettings(false)) OnBodyKindChanged(*b);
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
    if (!b->isKinematic || jumped) {
      bs.body->setInterpolationWorldTransform(t);
      bs.body->activate(true);
    }
    world.updateSingleAabb(bs.body.get());
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    if (c.ParamsDiffer(seenParams_[i])) {
      Attach(i);
      continue;
    }
    if (!anyMoved && !anyLayerChanged) continue;
    ColliderState& st = *c.state_;
    const bool moved = anyMoved && c.GetTransform().PlacementStamp() != st.placementStamp;
    if (moved && c.GetTransform().LossyScale() != st.scale) {
      Attach(i);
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
  Flush();  // bodies whose colliders were rebuilt above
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

bool PhysicsSync::RecordPreStepVelocities() {
  for (RigidBody* b : bodies_) b->state_->preStepVelocity = ToVec(b->state_->body->getLinearVelocity());
  return AnyBodyAwake();
}

bool PhysicsSync::AnyBodyAwake() const {
  for (const RigidBody* b : bodies_) {
    const BodyState& bs = *b->state_;
    if (bs.inWorld && bs.proxy.motion == Motion::Dynamic && bs.body->isActive()) return true;
  }
  return false;
}

void PhysicsSync::LimitSpins() {
  for (RigidBody* b : bodies_) {
    if (b->isKinematic || !b->state_->inWorld) continue;
    btRigidBody& body = *b->state_->body;
    // Bullet stills a body as it falls asleep, and every call that sets a spin wakes it.
    if (!body.isActive()) continue;
    const btScalar limit = std::max(0.0f, b->maxAngularVelocity);
    const btScalar spin = body.getAngularVelocity().length();
    if (spin > limit && spin > 0) body.setAngularVelocity(body.getAngularVelocity() * (limit / spin));
  }
}

void PhysicsSync::PullTransforms() {
  writeOrder_.clear();
  for (RigidBody* b : bodies_) {
    BodyState& bs = *b->state_;
    if (!bs.inWorld || b->isKinematic || !bs.body->isActive()) continue;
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
    if (!bs.inWorld || b->isKinematic) continue;
    btVector3 bodyLo, bodyHi;
    bs.body->getAabb(bodyLo, bodyHi);
    if (!TestAabbAgainstAabb2(lo, hi, bodyLo, bodyHi)) continue;
    if (btBroadphasePair* pair = pairs->findPair(terrainProxy, bs.body->getBroadphaseHandle()))
      pairs->cleanOverlappingPair(*pair, &core_.Dispatcher());
    bs.body->activate(true);
  }
}

}  // namespace engine
