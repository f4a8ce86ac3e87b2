#pragma once
// The physics of one world, on Bullet. Made lazily: PhysicsWorld::Of(world).
//
// Frame order (see Component.h for the whole frame). Each fixed step of 0.02 s:
//  1. the components' OnFixedUpdate;
//  2. PhysicsWorld::OnFixedStep:
//     a. colliders and bodies enabled since the last step join the simulation;
//     b. kinematic bodies and static colliders take their objects' transforms; a dynamic
//        body whose object was moved by hand is teleported there; edited sizes and scales
//        rebuild their shapes; layer changes re-pair the object;
//     c. Bullet steps once by the fixed step;
//     d. dynamic bodies write their objects' world position and rotation (parents first);
//     e. contacts are compared with the previous step and the buffered events are sent, in
//        this order: OnTriggerEnter, OnTriggerStay, OnTriggerExit, OnCollisionEnter.
// No game code ever runs inside Bullet: events are collected after the step and dispatched
// afterwards to the enabled components of the collider's object and of its rigid body's
// object (once when they are the same). An event is dropped when either side is destroyed
// or marked for destruction; a collider that is disabled (or whose object is deactivated)
// while inside a volume gets no further stay and both sides get an exit at the next step;
// a destroyed one simply stops being reported (there is no collider left to hand over).
// Trigger stay is sent each step while inside, starting the step after the enter.
// Collision enter is sent once when two colliders start touching; they must separate
// (by Bullet's contact threshold of 2 cm) before another enter can come.
//
// Queries run against the state of the last step plus the colliders enabled since, so a
// collider moved by its transform in OnUpdate is seen by queries from the next step on
// (call SyncTransforms() to push moves at once). Terrain edits are seen at once.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Layers.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class World;
class Collider;
class RigidBody;
class CharacterMover;
class TerrainCollider;
class PhysicsCore;
class PhysicsSync;
class ContactTracker;
struct TerrainBlock;

class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  int Order() const override { return SystemOrder::kPhysics; }

  static PhysicsWorld& Of(World& world);

  // The layer that rays skip unless asked for by a layer set naming it.
  static constexpr const char* kIgnoreRaycastLayer = "Ignore Raycast";
  // What queries use when no layer set is given: every layer but "Ignore Raycast".
  static LayerMask DefaultRaycastLayers();
  // Rays longer than this are cut to it (an infinite length is allowed and means this).
  static constexpr float kMaxRayDistance = 100000.0f;

  Vec3 gravity{0.0f, -9.81f, 0.0f};
  // Whether queries asked with QueryTriggers::UseGlobal report trigger volumes.
  bool queriesHitTriggers = true;
  // Collect debug lines (collider outlines each frame, and every ray cast).
  bool debugDraw = false;

  // The collision matrix: all layers touch each other until told otherwise. Symmetric.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  // The nearest hit along a ray; no hit for a zero length or a non-finite or zero direction
  // (with a warning). `direction` need not be normalised. A collider the ray starts inside
  // is not hit.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = kMaxRayDistance,
                                    LayerMask layers = DefaultRaycastLayers(),
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider along the ray (its nearest hit each), nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = kMaxRayDistance,
                                     LayerMask layers = DefaultRaycastLayers(),
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider that overlaps the sphere, each once, in no particular order. Without a
  // layer set it looks at every layer ("Ignore Raycast" only keeps things out of rays).
  std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, LayerMask layers = LayerMask::All(),
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  // The same two queries into the caller's list (emptied first), which keeps its memory from
  // query to query: a query asked every frame allocates nothing once the list has grown.
  void RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layers,
                  QueryTriggers triggers, std::vector<RaycastHit>& hits);
  void OverlapSphere(const Vec3& centre, float radius, LayerMask layers, QueryTriggers triggers,
                     std::vector<Collider*>& found);

  // Pushes every moved transform into the simulation now instead of at the next step.
  void SyncTransforms();

  // Lines of the debug view for this frame (empty unless debugDraw).
  const std::vector<DebugLine>& DebugLines() const { return debugLines_; }

  int ColliderCount() const;
  int BodyCount() const;

  // --- frame points ---
  void OnInput(World& world) override;
  void OnFixedStep(World& world, float stepSeconds) override;
  void OnAfterLateUpdate(World& world) override;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterMover;
  friend class TerrainCollider;
  friend class MoverSweep;
  friend class BallJoint;
  void Step(float seconds);
  void AddRayLine(const Vec3& from, const Vec3& to, bool hit);
  bool CheckRay(const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& unit);
  bool WantsTriggers(QueryTriggers triggers) const;

  std::unique_ptr<PhysicsCore> core_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<PhysicsSync> sync_;
  std::vector<DebugLine> debugLines_;
  std::vector<RaycastHit> queryHits_;  // reused by Raycast so that a ray allocates nothing
  Vec3 appliedGravity_{0.0f};
  int badQueries_ = 0;
};

}  // namespace engine
