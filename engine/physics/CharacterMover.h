#pragma once
// A walking character's upright capsule that moves by sweeps instead of forces: collide and
// slide along walls, climb steps up to `stepOffset`, walk slopes up to `slopeLimit`, follow
// the ground down slopes and steps, and fall under gravity off ledges. The sweep is continuous,
// so no speed passes through a thin wall.
//
// It is a collider on its own object: rays, overlaps and trigger volumes see it, and dynamic
// bodies that fall onto it stop on it. It never pushes anything: bodies are obstacles to it,
// and it ignores trigger volumes and everything under its own object (what the player
// carries). The layer matrix applies between its layer and the others.
//
// Disabled (SetEnabled(false)) it does nothing and leaves the transform alone, so the
// transform can be set (a respawn); enabled again it starts from wherever the object is.
// The object's position plus Centre() (scaled, turned with the object) is the capsule's middle.
// A new height or radius reshapes the capsule at the next physics step.
#include "engine/physics/Collider.h"

namespace engine {

class CharacterMover : public Collider {
 public:
  CharacterMover();

  float Height() const { return height_; }  // tip to tip
  void SetHeight(float height) { ChangeSetting(height_, height); }
  float Radius() const { return radius_; }
  void SetRadius(float radius) { ChangeSetting(radius_, radius); }

  // Read at each move.
  float stepOffset = 0.3f;  // highest ledge walked onto without a jump
  float slopeLimit = 45.0f; // degrees; steeper ground is a wall
  float skinWidth = 0.02f;  // gap kept from what it touches

  enum Flags : unsigned { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };

  // Moves by a world displacement now; returns which sides touched something.
  unsigned Move(const Vec3& delta);
  // Walks for this frame at `velocity` units per second; the vertical part is ignored and
  // gravity is added while not grounded. Returns IsGrounded().
  bool SimpleMove(const Vec3& velocity);
  // Standing on walkable ground after the last move.
  bool IsGrounded() const { return grounded_; }
  // What the last move achieved, in units per second.
  Vec3 Velocity() const { return velocity_; }
  unsigned LastFlags() const { return flags_; }

 protected:
  void OnEnable() override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& worldScale) override;
  bool IsCharacterMover() const override { return true; }

 private:
  friend class MoverSweep;
  unsigned MoveFrom(Vec3& capsuleCentre, const Vec3& delta, bool& grounded);
  // One try of a move, first lifted by `lift`; says whether a wall was met on the way.
  unsigned Slide(Vec3& capsuleCentre, const Vec3& delta, float lift, bool& grounded, bool& hitWall);
  // Distance that can be travelled from `from` along `motion` before touching, and the
  // normal there; false when the path is clear.
  bool Sweep(const Vec3& from, const Vec3& motion, float& travel, Vec3& normal) const;
  void Depenetrate(Vec3& capsuleCentre);
  // Lifts the capsule out of any terrain it sank into; true when it did.
  bool KeepAboveTerrain(Vec3& capsuleCentre) const;
  Vec3 CapsuleCentre() const;

  float height_ = 2.0f;
  float radius_ = 0.5f;
  bool grounded_ = false;
  float fallSpeed_ = 0.0f;
  Vec3 velocity_{0};
  unsigned flags_ = kNone;
  bool warnedBadMove_ = false;
};

}  // namespace engine
