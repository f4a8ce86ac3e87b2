#include "engine/physics/CharacterMover.h"

#include <array>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btSubSimplexConvexCast.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletState.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsCore.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeSupport.h"
#include "engine/physics/TerrainCollider.h"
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

// The terrain's triangles and its smooth heights differ a little between samples.
constexpr float kTerrainTolerance = 0.05f;

bool IsHeightfield(const btCollisionObject* o) {
  return o->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

// Height-fields are swept by TerrainSweep below; everything else by Bullet.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const CharacterMover& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!MoverSweep::CanHit(self, o)) return false;
    if (IsHeightfield(o)) {
      if (terrainCount < terrains.size()) terrains[terrainCount++] = o;
      return false;
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface we slide along or move away from does not stop us.
    if (n.dot(m_convexToWorld - m_convexFromWorld) >= -1e-6f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const CharacterMover& self;
  // A level has one terrain, rarely a few; a fixed list keeps a move free of allocations.
  mutable std::array<const btCollisionObject*, 8> terrains{};
  mutable size_t terrainCount = 0;
};

// Bullet would cast the capsule against every triangle under its square bounds, about 30 on
// a fine terrain, each by conservative advancement. Most cannot be touched: those outside the
// capsule's round footprint, and those whose plane the capsule's core stays clear of by more
// than its radius along the whole path (the ground under its feet). Those are skipped before
// the cast, and the cast itself is the cheaper subsimplex one; together a move costs a third.
struct TerrainSweep : btTriangleConvexcastCallback {
  TerrainSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to, const btTransform& terrain,
               float radius, float halfHeight)
      : btTriangleConvexcastCallback(shape, from, to, terrain, 0.0f),
        reach(radius + 0.01f) {
    const btVector3 a = terrain.invXform(from.getOrigin()), b = terrain.invXform(to.getOrigin());
    const btVector3 h(0, halfHeight, 0);
    core[0] = a + h;
    core[1] = a - h;
    core[2] = b + h;
    core[3] = b - h;
    // Seen from above, the capsule stays within this circle along the whole path.
    footX = 0.5f * (a.x() + b.x());
    footZ = 0.5f * (a.z() + b.z());
    footRadius = reach + 0.5f * btVector3(b.x() - a.x(), 0, b.z() - a.z()).length();
  }
  void processTriangle(btVector3* t, int part, int index) override {
    const btScalar x = std::clamp(footX, std::min({t[0].x(), t[1].x(), t[2].x()}), std::max({t[0].x(), t[1].x(), t[2].x()}));
    const btScalar z = std::clamp(footZ, std::min({t[0].z(), t[1].z(), t[2].z()}), std::max({t[0].z(), t[1].z(), t[2].z()}));
    if ((x - footX) * (x - footX) + (z - footZ) * (z - footZ) > footRadius * footRadius) return;
    btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
    const btScalar len = n.length();
    if (len < 1e-12f) return;
    n /= len;
    btScalar lo = BT_LARGE_FLOAT, hi = -BT_LARGE_FLOAT;
    for (const btVector3& p : core) {
      const btScalar d = n.dot(p - t[0]);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    if (lo > reach || hi < -reach) return;
    btTriangleShape triangle(t[0], t[1], t[2]);
    triangle.setMargin(0.0f);
    btVoronoiSimplexSolver simplex;
    btSubsimplexConvexCast caster(m_convexShape, &triangle, &simplex);
    btConvexCast::CastResult result;
    result.m_fraction = m_hitFraction;
    if (!caster.calcTimeOfImpact(m_convexShapeFrom, m_convexShapeTo, m_triangleToWorld, m_triangleToWorld, result)) return;
    if (result.m_normal.length2() < 1e-8f || result.m_fraction >= m_hitFraction) return;
    reportHit(result.m_normal.normalized(), result.m_hitPoint, result.m_fraction, part, index);
  }
  btScalar reportHit(const btVector3& normal, const btVector3&, btScalar fraction, int, int) override {
    if (normal.dot(m_convexShapeTo.getOrigin() - m_convexShapeFrom.getOrigin()) >= -1e-6f) return m_hitFraction;
    if (fraction < m_hitFraction) {
      m_hitFraction = fraction;
      hitNormal = normal;
      hit = true;
    }
    return m_hitFraction;
  }
  btVector3 core[4];
  btScalar reach;
  btScalar footX = 0, footZ = 0, footRadius = 0;
  btVector3 hitNormal{0, 1, 0};
  bool hit = false;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const CharacterMover& self, const btCollisionObject* me) : self(self), me(me) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The ground never rises into the mover (terrain is only dug), and its sweeps keep it out.
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return MoverSweep::CanHit(self, o) && !IsHeightfield(o);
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
  auto shape = MakeCapsuleShape(radius_ * std::max(s.x, s.z), height_ * s.y, 1);
  if (!shape) WarnBadShape("mover radius, height and scale must be positive");
  return shape;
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
  float fraction = cb.hasHit() ? cb.m_closestHitFraction : 1.0f;
  Vec3 hitNormal = cb.hasHit() ? ToVec(cb.m_hitNormalWorld) : Vec3(0, 1, 0);
  const auto* capsule = static_cast<const btCapsuleShape*>(state_->shape.get());
  for (size_t i = 0; i < cb.terrainCount; ++i) {
    const btCollisionObject* terrain = cb.terrains[i];
    TerrainSweep ts(capsule, btTransform(btQuaternion::getIdentity(), a), btTransform(btQuaternion::getIdentity(), b),
                    terrain->getWorldTransform(), capsule->getRadius(), capsule->getHalfHeight());
    ts.m_hitFraction = fraction;
    btVector3 lo, hi, boxLo, boxHi;
    capsule->getAabb(btTransform::getIdentity(), boxLo, boxHi);
    lo = terrain->getWorldTransform().invXform(a);
    hi = lo;
    const btVector3 end = terrain->getWorldTransform().invXform(b);
    lo.setMin(end);
    hi.setMax(end);
    static_cast<const btConcaveShape*>(terrain->getCollisionShape())->processAllTriangles(&ts, lo + boxLo, hi + boxHi);
    if (ts.hit) {
      fraction = ts.m_hitFraction;
      hitNormal = ToVec(ts.hitNormal);
    }
  }
  if (fraction >= 1.0f) return false;
  normal = glm::normalize(hitNormal);
  // Keep the skin as a gap across the surface, not along the path.
  const float into = std::max(-glm::dot(motion / length, normal), 0.1f);
  travel = std::max(0.0f, fraction * length - skinWidth / into);
  return true;
}

void CharacterMover::Depenetrate(Vec3& capsuleCentre) {
  btCollisionObject& me = *state_->object;
  for (int i = 0; i < 4; ++i) {
    me.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(capsuleCentre)));
    PenetrationCallback cb(*this, &me);
    physics_->core_->World().contactTest(&me, cb);
    if (cb.depth > -0.001f) break;
    // Out sideways or up, never down: a trunk's round foot touched low on a slope would
    // otherwise press the capsule into the ground.
    Vec3 push = ToVec(cb.push);
    push.y = std::max(push.y, 0.0f);
    if (glm::length(push) < 1e-4f) break;
    capsuleCentre += glm::normalize(push) * (-cb.depth + 0.5f * skinWidth);
  }
}

unsigned CharacterMover::MoveFrom(Vec3& centre, const Vec3& delta, bool& grounded) {
  // Most moves meet nothing but the ground; only a move stopped by a wall tries again lifted
  // by the step offset, and keeps that try if it got further and ended on walkable ground.
  Vec3 plain = centre;
  bool wall = false;
  const unsigned plainFlags = Slide(plain, delta, 0.0f, grounded, wall);
  const Vec3 horizontal(delta.x, 0.0f, delta.z);
  if (!wall || !grounded_ || stepOffset <= 0.0f || glm::length(horizontal) < 1e-6f) {
    centre = plain;
    return plainFlags;
  }
  Vec3 stepped = centre;
  bool steppedGrounded = false, steppedWall = false;
  const unsigned steppedFlags = Slide(stepped, delta, stepOffset, steppedGrounded, steppedWall);
  auto progress = [&](const Vec3& p) { return glm::dot(Vec3(p.x - centre.x, 0.0f, p.z - centre.z), horizontal); };
  if (steppedGrounded && progress(stepped) > progress(plain) + 1e-5f) {
    centre = stepped;
    grounded = true;
    return steppedFlags;
  }
  centre = plain;
  return plainFlags;
}

unsigned CharacterMover::Slide(Vec3& centre, const Vec3& delta, float lift, bool& grounded, bool& hitWall) {
  const float cosLimit = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::kDegToRad);
  const Vec3 up = math::kUp;
  const Vec3 horizontal(delta.x, 0.0f, delta.z);
  unsigned flags = kNone;
  float travel = 0.0f;
  Vec3 n(0);

  float raised = 0.0f;
  if (lift > 0.0f) {
    raised = Sweep(centre, up * lift, travel, n) ? travel : lift;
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
      hitWall = true;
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
    } else {
      const float drop = std::min(travel, raised + fall);
      centre.y -= drop;
      flags |= kBelow;
      // Slide the rest of the fall down the steep face.
      Vec3 slide(0.0f, -(raised + fall - drop), 0.0f);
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

bool CharacterMover::KeepAboveTerrain(Vec3& centre) const {
  // The last guard against the worst a player can meet, falling out of the world: whatever
  // pushed the capsule into a terrain, it stands on the ground again.
  const auto* capsule = static_cast<const btCapsuleShape*>(state_->shape.get());
  const float bottom = centre.y - capsule->getHalfHeight() - capsule->getRadius();
  bool lifted = false;
  for (const TerrainCollider* terrain : physics_->sync_->Terrains()) {
    float ground = 0.0f;
    if (!MoverSweep::CanHit(*this, terrain->state_->object.get()) || !terrain->GroundHeight(centre, ground)) continue;
    if (bottom >= ground - kTerrainTolerance) continue;
    centre.y += ground + skinWidth - bottom;
    lifted = true;
  }
  return lifted;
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
  flags_ = MoveFrom(centre, delta, grounded);
  if (KeepAboveTerrain(centre)) {
    grounded = true;
    flags_ |= kBelow;
  }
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
