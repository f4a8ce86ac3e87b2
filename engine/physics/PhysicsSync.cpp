/*
 * Mirrors the scene's colliders, bodies and ball joints in the Bullet world. Adding one only
 * registers it and marks work to do; Flush then attaches colliders, rebuilds bodies and connects
 * joints, in that order, since each stage needs the one before. A solid collider on or below a
 * registered body becomes a child of that body's compound, while others get a collision object of
 * their own. Removal acts at once, so that Bullet keeps no pointer to something about to be freed.
 * Edits are reported to PhysicsCore, which otherwise could take a step as unable to change any
 * contact.
 */
#include "engine/physics/PhysicsSync.h"

#include <algorithm>

#include "engine/physics/BallJoint.h"
#include "engine/physics/CompoundCcdWorld.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsCore.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// All bits set, so Bullet's group and mask test turns nothing away and PhysicsCore::MayPair
// decides alone.
constexpr int kAllGroups = -1;

bool IsUnder(const Transform& t, const Transform& ancestor) { return &t == &ancestor || t.IsChildOf(ancestor); }

}  // namespace

// Room for what a level holds (some 330 colliders, bodies by the hundred once the eggs pile up), so
// that the lists do not grow to it one allocation at a time in the middle of play.
PhysicsSync::PhysicsSync(PhysicsCore& core, ContactTracker& contacts) : core_(core), contacts_(contacts) {
  colliders_.reserve(1024);
  shapesChanged_.reserve(256);
  bodies_.reserve(512);
  settingsChanged_.reserve(256);
  writeOrder_.reserve(512);
}

PhysicsSync::~PhysicsSync() {
  // Constraints are held by raw pointer and refer to both bodies, so they are taken out of the
  // world and deleted here.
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
  // No shape is made yet; the next Flush sees the flag and calls Attach.
  st.dirty = true;
  colliders_.push_back(&collider);
  if (auto* terrain = dynamic_cast<TerrainCollider*>(&collider)) terrains_.push_back(terrain);
  dirty_ = true;
}

void PhysicsSync::RemoveCollider(Collider& collider) {
  ColliderState& st = *collider.state_;
  if (!st.registered) return;
  Detach(collider);
  contacts_.Forget(collider);
  st.registered = false;
  st.shapeChanged = false;
  // No list may keep the address, as the collider may be in the middle of its destructor.
  std::erase(shapesChanged_, &collider);
  std::erase(colliders_, &collider);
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
  // Joints go first: a constraint must not outlast its body's place in the world.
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
  // An empty compound replaces the old one, so the body no longer reaches shapes that belong to
  // its former children.
  bs.compound = std::make_unique<btCompoundShape>(false);
  bs.body->setCollisionShape(bs.compound.get());
  bs.registered = false;
  bs.settingsChanged = false;
  std::erase(settingsChanged_, &body);
  std::erase(bodies_, &body);
  dirty_ = true;
}

void PhysicsSync::Flush() {
  if (!dirty_) return;
  // Cleared before the work, which may set it again, for example when Attach joins a collider to a
  // body. The next Flush then makes one more cheap pass.
  dirty_ = false;
  // Colliders come before bodies because Attach fills the children lists and marks the bodies that
  // RebuildBody must handle in this same pass.
  for (Collider* c : colliders_)
    if (c->state_->dirty) Attach(*c);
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
  // A joint that was never connected, or was already let go, has nothing to undo, so callers need
  // not check.
  if (!joint.constraint_) return;
  core_.NoteEdit();
  core_.World().removeConstraint(joint.constraint_);
  delete joint.constraint_;
  joint.constraint_ = nullptr;
  joint.heldA_ = joint.heldB_ = nullptr;
}

// The joints stay registered; only their constraints go. Setting dirty_ makes ConnectJoints try
// them again, in the running Flush if RebuildBody called this, otherwise in the next one.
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
    // Not an error: the joint stays listed without a constraint and is tried again at each later
    // Flush that has work.
    if (!a || !b || a == b || !a->state_->inWorld || !b->state_->inWorld) continue;
    const Vec3 anchor = j->GetTransform().TransformPoint(j->anchor);
    // The one world anchor is expressed in each body's own space. With unrotated bodies at x = 1
    // and x = 4 and the anchor at x = 2, the pivots are x = 1 and x = -2.
    const btVector3 pivotA = a->state_->body->getWorldTransform().invXform(ToBt(anchor));
    const btVector3 pivotB = b->state_->body->getWorldTransform().invXform(ToBt(anchor));
    j->constraint_ = new btPoint2PointConstraint(*a->state_->body, *b->state_->body, pivotA, pivotB);
    // Bullet's second argument switches collisions between the linked bodies off, hence the
    // negation.
    core_.World().addConstraint(j->constraint_, !j->enableCollision);
    core_.NoteEdit();
    j->heldA_ = a;
    j->heldB_ = b;
  }
}

// ------------------------------------------------------------------ attachment

RigidBody* PhysicsSync::FindBody(const Collider& collider) const {
  // The nearest registered body wins, starting with the collider's own object. An unregistered one
  // is passed over, so after RemoveBody the colliders can join a body further up.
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
  // The offset is scaled, then rotated, then moved: offset (0, 1, 0) with scale 2 and no rotation
  // at (5, 0, 0) puts the shape at (5, 2, 0).
  return ToBt(position + rotation * (collider.ShapeOffset() * scale), rotation);
}

// A sleeping body would not notice that the ground under it has gone or that something has
// appeared beside it, so those near the collider's bounds are woken. Only static colliders and
// triggers do this, and only while they are in the broadphase.
void PhysicsSync::WakeBodiesAt(const ColliderState& st) {
  const btBroadphaseProxy* proxy = st.object ? st.object->getBroadphaseHandle() : nullptr;
  if (!proxy || (st.proxy.motion != Motion::Static && !st.proxy.trigger)) return;
  // Bodies resting with a small gap count as near too: the bounds grow by 0.05 on every side.
  const btVector3 slack(0.05f, 0.05f, 0.05f);
  const btVector3 lo = proxy->m_aabbMin - slack, hi = proxy->m_aabbMax + slack;
  for (RigidBody* b : bodies_) {
    BodyState& bs = *b->state_;
    if (!bs.inWorld || b->isKinematic_ || bs.body->isActive()) continue;
    btVector3 bodyLo, bodyHi;
    bs.body->getAabb(bodyLo, bodyHi);
    if (TestAabbAgainstAabb2(lo, hi, bodyLo, bodyHi)) bs.body->activate(true);
  }
}

// Undoes whichever attachment the collider has, be it its own object, a ride on a body or a place
// in a compound. The shape itself is left for the caller to free or replace.
void PhysicsSync::Detach(Collider& collider) {
  ColliderState& st = *collider.state_;
  core_.NoteEdit();
  if (st.object && st.object->getBroadphaseHandle()) {
    // Must come before the removal, which destroys the broadphase proxy whose bounds are read.
    WakeBodiesAt(st);
    core_.World().removeCollisionObject(st.object.get());
  }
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
  // The old kind's bits are cleared first because the object is reused, and may turn from
  // kinematic to static when its body goes.
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (st.proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (motion == Motion::Static) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    // Forced, because plain setActivationState does not override DISABLE_DEACTIVATION, which the
    // other branch may have set earlier.
    o.forceActivationState(ISLAND_SLEEPING);
  } else {
    // Even a rider of a dynamic body is kinematic to Bullet, which must not move it itself. Its
    // proxy still says Dynamic, so that MayPair treats it as its body's motion demands.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.forceActivationState(DISABLE_DEACTIVATION);
  }
  st.proxy.motion = motion;
}

void PhysicsSync::Attach(Collider& collider) {
  ColliderState& st = *collider.state_;
  // Nothing in the world may still use the old shape when it is freed below.
  Detach(collider);
  st.dirty = false;
  st.shapeChanged = false;  // made from the settings as they are now
  st.placementStamp = collider.GetTransform().PlacementStamp();
  ReadPlacement(collider, st.position, st.rotation, st.scale);
  // Freed before CreateShape, not by the assignment after it: a MeshCollider replaces the triangle
  // data that its old shape reads.
  st.shape.reset();
  st.shape = collider.CreateShape(collider.FollowsRotationAndScale() ? st.scale : Vec3(1));
  st.shapeFailed = !st.shape;
  // The collider stays registered but out of the world, and Flush does not try it again until
  // something marks it dirty.
  if (!st.shape) return;
  st.world = ShapeWorld(collider, st.position, st.rotation, st.scale);

  RigidBody* body = FindBody(collider);
  // Triggers, the character mover and colliders that ignore rotation and scale cannot be part of a
  // rigid compound.
  const bool solidPart = !collider.IsTrigger() && collider.FollowsRotationAndScale() && !collider.IsCharacterMover();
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
  st.proxy.trigger = collider.IsTrigger();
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
  // Detach woke the bodies round the old place; this wakes those round the new one, whose bounds
  // exist only once the object has been added.
  WakeBodiesAt(st);
}

void PhysicsSync::RebuildBody(RigidBody& body) {
  BodyState& bs = *body.state_;
  bs.dirty = false;
  LetGoOfJoints(body);
  core_.NoteEdit();
  // The body leaves the world while its shape and settings change, and is added again at the end,
  // so its pairs are formed afresh.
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
    // Child placements are relative to the body: with an unrotated body at (10, 0, 0), a shape at
    // (10, 2, 0) goes in at (0, 2, 0).
    compound->addChildShape(toBody * cs.world, cs.shape.get());
  }
  // The body is pointed at the new compound before the next line frees the old one.
  bs.body->setCollisionShape(compound.get());
  bs.compound = std::move(compound);
  bs.body->setWorldTransform(bodyWorld);
  bs.body->setInterpolationWorldTransform(bodyWorld);
  body.ApplySettings(true);
  if (bs.children.empty()) return;  // a body with no solid shape waits outside the simulation

  // Small, fast objects (a thrown egg) must not pass through thin walls between two steps: a
  // body that moves more than half its thinnest collider's thickness in a step looks ahead (see
  // CompoundCcdWorld).
  btScalar thinnest = BT_LARGE_FLOAT;
  for (int i = 0; i < bs.compound->getNumChildShapes(); ++i)
    if (bs.compound->getChildShape(i)->isConvex())
      thinnest = std::min(thinnest, CompoundCcdWorld::Thickness(*bs.compound->getChildShape(i)));
  // With no convex child to measure, the compound as a whole gives the thickness.
  if (thinnest == BT_LARGE_FLOAT) thinnest = CompoundCcdWorld::Thickness(*bs.compound);
  // A thickness of 0.06 gives a threshold of 0.03 and a sphere radius of 0.024, so the swept
  // sphere is a little narrower than the thinnest part.
  bs.body->setCcdMotionThreshold(thinnest * 0.5f);
  bs.body->setCcdSweptSphereRadius(thinnest * 0.4f);
  core_.World().addRigidBody(bs.body.get(), kAllGroups, kAllGroups);
  bs.inWorld = true;
}

void PhysicsSync::NoteShapeChanged(Collider& collider) {
  ColliderState& st = *collider.state_;
  // The flag keeps the queue free of duplicates however often a setting changes. An unregistered
  // collider needs no entry, since its shape is made from the current settings once it is added.
  if (!st.registered || st.shapeChanged) return;
  st.shapeChanged = true;
  shapesChanged_.push_back(&collider);
}

void PhysicsSync::NoteSettingsChanged(RigidBody& body) {
  BodyState& bs = *body.state_;
  if (!bs.registered || bs.settingsChanged) return;
  bs.settingsChanged = true;
  settingsChanged_.push_back(&body);
}

void PhysicsSync::ApplyBodySettings(RigidBody& body) {
  // Pending work is done first, so the settings meet a body whose children and compound are up to
  // date.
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
    // Adding the body again makes Bullet file it under its new kind and pair it anew. Its joints
    // were let go before this and come back at the next Flush.
    core_.World().addRigidBody(bs.body.get(), kAllGroups, kAllGroups);
  }
  for (Collider* rider : bs.riders) {
    ColliderState& st = *rider->state_;
    SetOwnMotion(st, bs.proxy.motion);
    // MayPair depends on motion, so a rider's existing pairs must be judged again under its new
    // one.
    core_.Refilter(*st.object);
  }
}

}  // namespace engine
