#include "engine/physics/CharacterMover.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletState.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsCore.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeSupport.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// What the mover bumps into: solid colliders on layers that touch its own, never volumes,
// itself or what hangs under its object.
class MoverSweep {
 public:
  static bool CanHit(const CharacterMover& self, const btCollisionObject* other) {
    if (other == self.state_->object.get()) return false;
    const PhysicsProxy* p = PhysicsCore::ProxyOf(other);
    if (!p || p->trigger) return false;
    if (!self.Physics()->core_->LayersCollide(self.Object().Layer(), p->layer)) return false;
    const Component* owner = p->collider ? static_cast<const Component*>(p->collider) : p->body;
    if (!owner) return false;
    const Transform& t = owner->GetTransform();
    return &t != &self.GetTransform() && !t.IsChildOf(self.GetTransform());
  }
};

namespace {

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const CharacterMover& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MoverSweep::CanHit(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface we slide along or move away from does not stop us.
    if (n.dot(m_convexToWorld - m_convexFromWorld) >= -1e-6f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const CharacterMover& self;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const CharacterMover& self, const btCollisionObject* me) : self(self), me(me) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MoverSweep::CanHit(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < depth) {
      depth = cp.getDistance();
      // The normal points from the second object towards the first.
      push = a->getCollisionObject() == me ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
  const CharacterMover& self;
  const btCollisionObject* me;
  float depth = 0.0f;
  btVector3 push{0, 0, 0};
};

}  // namespace

CharacterMover::CharacterMover() = default;

void CharacterMover::OnEnable() {
  Collider::OnEnable();
  grounded_ = false;
  fallSpeed_ = 0.0f;
  velocity_ = Vec3(0);
}

std::unique_ptr<btCollisionShape> CharacterMover::CreateShape(const Vec3& worldScale) {
  const Vec3 s = shapes::Magnitude(worldScale);
  auto shape = MakeCapsuleShape(radius * std::max(s.x, s.z), height * s.y, 1);
  if (!shape) WarnBadShape("mover radius, height and scale must be positive");
  return shape;
}

void CharacterMover::FillShapeParams(ShapeParams& params) const {
  params[kOwnParams] = height;
  params[kOwnParams + 1] = radius;
}

Vec3 CharacterMover::CapsuleCentre() const {
  const Transform& t = GetTransform();
  return ToVec(PhysicsSync::ShapeWorld(*this, t.Position(), t.Rotation(), t.LossyScale()).getOrigin());
}

bool CharacterMover::Sweep(const Vec3& from, const Vec3& motion, float& travel, Vec3& normal) const {
  const float length = glm::length(motion);
  if (length < 1e-6f) return false;
  const btVector3 a = ToBt(from), b = ToBt(from + motion);
  SweepCallback cb(*this, a, b);
  physics_->core_->World().convexSweepTest(static_cast<const btConvexShape*>(state_->shape.get()),
                                           btTransform(btQuaternion::getIdentity(), a),
                                           btTransform(btQuaternion::getIdentity(), b), cb, 0.0f);
  if (!cb.hasHit()) return false;
  normal = glm::normalize(ToVec(cb.m_hitNormalWorld));
  // Keep the skin as a gap across the surface, not along the path.
  const float into = std::max(-glm::dot(motion / length, normal), 0.1f);
  travel = std::max(0.0f, cb.m_closestHitFraction * length - skinWidth / into);
  return true;
}

void CharacterMover::Depenetrate(Vec3& capsuleCentre) {
  btCollisionObject& me = *state_->object;
  for (int i = 0; i < 4; ++i) {
    me.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(capsuleCentre)));
    PenetrationCallback cb(*this, &me);
    physics_->core_->World().contactTest(&me, cb);
    if (cb.depth > -0.001f) break;
    capsuleCentre += ToVec(cb.push) * (-cb.depth + 0.5f * skinWidth);
  }
}

unsigned CharacterMover::MoveFrom(Vec3& centre, const Vec3& delta, bool allowStep, bool& grounded) {
  const Vec3 start = centre;
  const float cosLimit = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::kDegToRad);
  const Vec3 up = math::kUp;
  const Vec3 horizontal(delta.x, 0.0f, delta.z);
  unsigned flags = kNone;
  float travel = 0.0f;
  Vec3 n(0);

  float raised = 0.0f;
  if (allowStep && grounded_ && stepOffset > 0.0f && glm::length(horizontal) > 1e-6f) {
    raised = Sweep(centre, up * stepOffset, travel, n) ? travel : stepOffset;
    centre.y += raised;
  }
  if (delta.y > 0.0f) {
    if (Sweep(centre, up * delta.y, travel, n)) {
      centre.y += travel;
      flags |= kAbove;
    } else {
      centre.y += delta.y;
    }
  }

  Vec3 remaining = horizontal;
  for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
    if (!Sweep(centre, remaining, travel, n)) {
      centre += remaining;
      break;
    }
    const Vec3 dir = glm::normalize(remaining);
    centre += dir * travel;
    flags |= kSides;
    Vec3 plane = n;
    if (n.y < cosLimit) {  // too steep to walk: a wall, slid along horizontally
      plane.y = 0.0f;
      if (glm::length(plane) < 1e-4f) break;
      plane = glm::normalize(plane);
    }
    Vec3 left = remaining - dir * travel;
    left -= glm::dot(left, plane) * plane;
    if (glm::dot(left, horizontal) <= 0.0f) break;  // a corner: sliding would turn us back
    remaining = left;
  }

  const float fall = delta.y < 0.0f ? -delta.y : 0.0f;
  const float snap = (grounded_ && delta.y <= 0.0f) ? stepOffset : 0.0f;  // follow the ground down
  const float down = raised + fall + snap;
  grounded = false;
  if (down > 0.0f && Sweep(centre, -up * down, travel, n)) {
    if (n.y >= cosLimit) {
      centre.y -= travel;
      grounded = true;
      flags |= kBelow;
    } else if (raised > 0.0f) {
      // Stepping up put us on ground too steep to stand on: walk again without the step.
      centre = start;
      return MoveFrom(centre, delta, false, grounded);
    } else {
      const float drop = std::min(travel, fall);
      centre.y -= drop;
      flags |= kBelow;
      // Slide the rest of the fall down the steep face.
      Vec3 slide(0.0f, -(fall - drop), 0.0f);
      slide -= glm::dot(slide, n) * n;
      if (Sweep(centre, slide, travel, n)) {
        centre += glm::normalize(slide) * travel;
      } else {
        centre += slide;
      }
    }
  } else {
    centre.y -= raised + fall;
  }
  return flags;
}

unsigned CharacterMover::Move(const Vec3& delta) {
  flags_ = kNone;
  if (!IsActiveAndEnabled() || !physics_) return kNone;
  if (!math::IsFinite(delta)) {
    if (!warnedBadMove_) Log::Warning(Str("mover on \"", Object().Name(), "\": a move that is not finite is ignored"));
    warnedBadMove_ = true;
    return kNone;
  }
  physics_->sync_->Flush();
  if (!IsInPhysicsWorld() || !state_->object || !state_->shape) return kNone;
  Transform& t = GetTransform();
  const Vec3 before = t.Position();
  Vec3 centre = CapsuleCentre();
  const Vec3 offset = centre - before;
  Depenetrate(centre);
  bool grounded = false;
  flags_ = MoveFrom(centre, delta, true, grounded);
  grounded_ = grounded;
  t.SetPosition(centre - offset);
  const float dt = Time::DeltaTime();
  velocity_ = dt > 0.0f ? (t.Position() - before) / dt : Vec3(0);
  state_->velocity = velocity_;
  physics_->sync_->Place(*this);
  return flags_;
}

bool CharacterMover::SimpleMove(const Vec3& velocity) {
  if (!IsActiveAndEnabled()) return grounded_;
  if (!math::IsFinite(velocity)) {
    Move(velocity);  // warns
    return grounded_;
  }
  const float dt = Time::DeltaTime();
  const float g = physics_ ? physics_->gravity.y : -9.81f;
  fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + g * dt;
  Move(Vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
  if (grounded_ || ((flags_ & kAbove) && fallSpeed_ > 0.0f)) fallSpeed_ = 0.0f;
  return grounded_;
}

}  // namespace engine
