/*
 * Steps the physics of one world and answers its ray and sphere queries. A step applies changed
 * gravity, pushes transforms in, lets Bullet advance, writes the dynamic bodies back and then
 * reports contacts. The steps share the core with the sync, which decides what Bullet sees, and
 * the contact tracker reads the resulting pairs. A query checks its input, flushes colliders added
 * or removed since the last call and hands the search to PhysicsQuery. Rays also leave a debug
 * line when debugDraw is on.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DebugLineCollector.h"
#include "engine/physics/PhysicsCore.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Bad queries come from game code every frame; say so a few times, not thousands.
void WarnBadQuery(int& count, const char* what) {
  // Counts 0 to 4 are logged, and the fifth message carries the note that it is the last. Rays and
  // spheres share one count per PhysicsWorld.
  if (count < 5) Log::Warning(Str(what, count == 4 ? " (further ones not reported)" : ""));
  ++count;
}

}  // namespace

// The sync takes references to the other two, so they must exist first. Members are built in the
// order the header declares them, whatever the order here.
PhysicsWorld::PhysicsWorld()
    : core_(std::make_unique<PhysicsCore>()),
      contacts_(std::make_unique<ContactTracker>()),
      sync_(std::make_unique<PhysicsSync>(*core_, *contacts_)) {}

// The sync goes first because it holds references to both of the others.
PhysicsWorld::~PhysicsWorld() {
  sync_.reset();
  contacts_.reset();
  core_.reset();
}

// Looks before adding, so repeated calls for one world share a single system.
PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (PhysicsWorld* existing = world.GetSystem<PhysicsWorld>()) return *existing;
  return world.AddSystem<PhysicsWorld>();
}

LayerMask PhysicsWorld::DefaultRaycastLayers() { return LayerMask::All().Without(Layers::NameToLayer(kIgnoreRaycastLayer)); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  core_->SetLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const { return core_->LayersCollide(layerA, layerB); }

int PhysicsWorld::ColliderCount() const { return sync_->ColliderCount(); }
int PhysicsWorld::BodyCount() const { return sync_->BodyCount(); }

void PhysicsWorld::SyncTransforms() { sync_->PushTransforms(); }

// ------------------------------------------------------------------ the frame

void PhysicsWorld::OnInput(World&) { debugLines_.clear(); }

void PhysicsWorld::OnFixedStep(World&, float stepSeconds) { Step(stepSeconds); }

void PhysicsWorld::Step(float seconds) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(seconds > 0.0f)) return;
  // appliedGravity_ starts at zero, so the default gravity counts as a change at the first step.
  if (gravity != appliedGravity_ && math::IsFinite(gravity)) {
    appliedGravity_ = gravity;
    core_->World().setGravity(ToBt(gravity));
    // Bullet's own setGravity skips sleeping bodies, so the settings are applied again through the
    // sync.
    sync_->ReapplyAllSettings();
  }
  sync_->PushTransforms();
  const bool awakeBefore = sync_->BeforeStep();
  // With zero substeps Bullet advances by exactly this time, with no accumulator and no
  // interpolated placements for AfterStep to read.
  core_->World().stepSimulation(seconds, 0);
  const bool awakeAfter = sync_->AfterStep();
  // A level at rest: no body moved in the step and nothing was added, moved or re-paired
  // since the last one, so every manifold is as it was and the walk would find the same pairs.
  const bool edited = core_->TakeEdits();
  // Both flags count: a body that fell asleep during the step was awake only before it, and one
  // woken by a hit only after it.
  if (edited || awakeBefore || awakeAfter) contacts_->Collect(core_->Dispatcher());
  else contacts_->CarryOver();
  // Runs after a carry-over too, because trigger stays are due each step even when nothing moves.
  contacts_->Dispatch();
}

void PhysicsWorld::OnAfterLateUpdate(World&) {
  if (!debugDraw) return;
  DebugLineCollector drawer(debugLines_);
  btDiscreteDynamicsWorld& world = core_->World();
  world.setDebugDrawer(&drawer);
  for (int i = 0; i < world.getNumCollisionObjects(); ++i) drawer.DrawObject(world, *world.getCollisionObjectArray()[i]);
  // The drawer is a local object, so Bullet must let go of it before this returns.
  world.setDebugDrawer(nullptr);
}

void PhysicsWorld::AddRayLine(const Vec3& from, const Vec3& to, bool hit) {
  // Red for a hit, green for a miss.
  if (debugDraw) debugLines_.push_back(DebugLine{from, to, hit ? Vec4(1, 0.2f, 0.2f, 1) : Vec4(0.3f, 1, 0.3f, 1)});
}

// ------------------------------------------------------------------ queries

bool PhysicsWorld::CheckRay(const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& unit) {
  // maxDistance is changed in place, and unit is set only when this returns true.
  const float length = glm::length(direction);
  if (!math::IsFinite(origin) || !math::IsFinite(direction) || !(length > 1e-8f)) {
    WarnBadQuery(badQueries_, "ray cast with a zero or non-finite origin or direction: no hit");
    return false;
  }
  // NaN needs its own test, since it compares false with zero. Infinity passes and is cut to
  // kMaxRayDistance below.
  if (std::isnan(maxDistance) || maxDistance <= 0.0f) {
    WarnBadQuery(badQueries_, "ray cast with a zero, negative or undefined length: no hit");
    return false;
  }
  maxDistance = std::min(maxDistance, kMaxRayDistance);
  // Distances are in world units however long the direction is: (0, 0, 5) becomes (0, 0, 1).
  unit = direction / length;
  sync_->Flush();
  return true;
}

bool PhysicsWorld::WantsTriggers(QueryTriggers triggers) const {
  return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask layers, QueryTriggers triggers) {
  Vec3 unit;
  if (!CheckRay(origin, direction, maxDistance, unit)) return std::nullopt;
  // The list is a member shared by all calls, so the hit is returned by value and the next Raycast
  // overwrites it.
  queryHits_.clear();
  PhysicsQuery::Ray(*core_, origin, unit, maxDistance, layers, WantsTriggers(triggers), false, queryHits_);
  AddRayLine(origin, queryHits_.empty() ? origin + unit * maxDistance : queryHits_.front().point, !queryHits_.empty());
  if (queryHits_.empty()) return std::nullopt;
  return queryHits_.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask layers, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(origin, direction, maxDistance, layers, triggers, hits);
  return hits;
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layers,
                              QueryTriggers triggers, std::vector<RaycastHit>& hits) {
  // Emptied before the check, so a refused ray leaves no hits of an earlier query behind.
  hits.clear();
  Vec3 unit;
  if (!CheckRay(origin, direction, maxDistance, unit)) return;
  PhysicsQuery::Ray(*core_, origin, unit, maxDistance, layers, WantsTriggers(triggers), true, hits);
  // Bullet reports all hits in the order it meets the objects, not by distance.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  AddRayLine(origin, origin + unit * maxDistance, !hits.empty());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask layers,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> found;
  OverlapSphere(centre, radius, layers, triggers, found);
  return found;
}

void PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask layers, QueryTriggers triggers,
                                 std::vector<Collider*>& found) {
  found.clear();
  // Unlike a ray's length, an infinite radius is refused.
  if (!math::IsFinite(centre) || !std::isfinite(radius) || radius <= 0.0f) {
    WarnBadQuery(badQueries_, "sphere overlap with a non-finite centre or a radius that is not positive: nothing found");
    return;
  }
  sync_->Flush();
  PhysicsQuery::Sphere(*core_, centre, radius, layers, WantsTriggers(triggers), found);
}

}  // namespace engine
