#pragma once
// Keeps Bullet in step with the scene: which colliders and bodies exist, which collider
// belongs to which body, and the transforms flowing in before a step and out after it.
// Internal to engine/physics.
#include <vector>

#include "engine/physics/BulletState.h"

namespace engine {

class PhysicsCore;
class ContactTracker;
class RigidBody;
class BallJoint;
class TerrainCollider;

class PhysicsSync {
 public:
  PhysicsSync(PhysicsCore& core, ContactTracker& contacts);
  ~PhysicsSync();

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  // Joints connect once both their bodies are in the simulation.
  void AddJoint(BallJoint& joint);
  void RemoveJoint(BallJoint& joint);

  // A registered collider's settings changed: its shape is rebuilt at the next push.
  void NoteShapeChanged(Collider& collider);
  // A registered body's settings changed: they reach Bullet at the next push.
  void NoteSettingsChanged(RigidBody& body);

  // Settles what was added or removed since the last call (cheap when nothing was).
  void Flush();
  // Before a step: kinematic and static placements in, hand-moved dynamic bodies teleported,
  // edited shapes rebuilt, changed layers re-paired.
  void PushTransforms();
  // Right before a step and right after it, every awake dynamic body spinning faster than its
  // MaxAngularVelocity() is slowed down to it. Before: each body's velocity is noted (the
  // impact speeds of the step's contacts). After: the awake dynamic bodies write their
  // objects, parents before children. Both say whether any dynamic body is awake.
  bool BeforeStep();
  bool AfterStep();

  // Applies a body's settings now (SetKinematic, impulses right after a change).
  void ApplyBodySettings(RigidBody& body);
  // After a change of the world's gravity.
  void ReapplyAllSettings();
  // Moves a collider's own object to where its scene object is now.
  void Place(Collider& collider);
  // Height samples changed inside a world box: drop the stale contacts of the bodies there
  // and wake them, so that they fall into a pit at once.
  void OnTerrainEdited(Collider& terrain, const Vec3& worldMin, const Vec3& worldMax);

  // Where a collider's shape sits in the world for its object's placement.
  static btTransform ShapeWorld(const Collider& collider, const Vec3& position, const Quat& rotation,
                                const Vec3& scale);

  const std::vector<TerrainCollider*>& Terrains() const { return terrains_; }
  int ColliderCount() const { return static_cast<int>(colliders_.size()); }
  int BodyCount() const { return static_cast<int>(bodies_.size()); }

 private:
  void PushPlacements(bool anyMoved, bool anyLayerChanged);
  static void LimitSpin(const RigidBody& body);
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  // Wakes the sleeping bodies touching where a static shape or volume is, as it appears, changes
  // or goes: Bullet pairs only what is awake, so they would lie on nothing or inside it unheard.
  void WakeBodiesAt(const ColliderState& state);
  void RebuildBody(RigidBody& body);
  void OnBodyKindChanged(RigidBody& body);
  void SetOwnMotion(ColliderState& state, Motion motion);
  void ConnectJoints();
  void Disconnect(BallJoint& joint);
  // Before a body leaves the Bullet world: constraints must never point at a body outside it.
  // Its joints connect again at the next flush, from where the bodies are then.
  void LetGoOfJoints(const RigidBody& body);
  RigidBody* FindBody(const Collider& collider) const;
  static void ReadPlacement(const Collider& collider, Vec3& position, Quat& rotation, Vec3& scale);

  PhysicsCore& core_;
  ContactTracker& contacts_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> shapesChanged_;  // registered colliders whose settings changed since the last push
  std::vector<RigidBody*> bodies_;
  std::vector<RigidBody*> settingsChanged_;  // registered bodies whose settings changed since the last push
  std::vector<RigidBody*> writeOrder_;
  std::vector<BallJoint*> joints_;
  std::vector<TerrainCollider*> terrains_;
  bool dirty_ = false;
  uint64_t seenStamp_ = ~uint64_t{0};  // Transform::NewestStamp and SceneObject::LayerChanges
  uint64_t seenLayerChanges_ = ~uint64_t{0};  // at the last push
};

}  // namespace engine
