#pragma once
// Walks its object over the navigation mesh: to a destination, at a speed, turning towards where
// it goes, keeping the ground under its feet and out of other agents' way.
// A disabled agent (or one on an inactive object) neither moves nor is pushed.
// Moving the object by hand puts the agent where it was moved (if that is on the mesh).
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/scene/Component.h"

namespace engine {

class NavigationWorld;

class NavAgent : public Component {
 public:
  float speed = 3.5f;          // metres per second, the most it ever walks
  float acceleration = 8.0f;   // metres per second squared
  float angularSpeed = 120.0f; // degrees per second
  float stoppingDistance = 0.0f;  // halts when the rest of the path is this short
  float radius = 0.5f;         // the room it takes among other agents
  float height = 2.0f;

  // Plans to the mesh point nearest `target`. Off the mesh it heads for the nearest point it can
  // reach; with no mesh within reach, or while it is off the mesh, the old destination stays and
  // the answer is false.
  bool SetDestination(const Vec3& target);
  // Where it is going (on the mesh); meaningful while HasPath() or PathPending().
  const Vec3& Destination() const { return destination_; }
  // Stopped halts the agent at once; its path is kept and resuming walks on along it.
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  // Forgets the destination and halts.
  void ResetPath();
  // Puts the agent at the mesh point nearest `position` at once; the path is cleared. False
  // (nothing changes) when no mesh is near.
  bool Warp(const Vec3& position);

  Vec3 Velocity() const;
  bool PathPending() const;
  // Length of the rest of the path; 0 with no path.
  float RemainingDistance() const;
  bool HasPath() const;
  bool IsOnNavMesh() const;

  void AppendPathLines(std::vector<NavDebugLine>& out) const;
  void Report(ReportFields& fields) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  // Called by NavigationWorld.
  void JoinCrowd(NavigationWorld& nav);
  void LeaveCrowd(NavigationWorld& nav);
  void BeforeStep(NavigationWorld& nav);
  void AfterStep(NavigationWorld& nav, float seconds);

  NavigationWorld& Nav() const;
  bool Request(NavigationWorld& nav, const Vec3& target);
  void Place(NavigationWorld& nav, const Vec3& onMesh);

  int slot_ = -1;
  bool stopped_ = false;
  bool halted_ = false;  // speed taken away (stopped, arrived or path cleared)
  bool hasDestination_ = false;
  bool warnedOffMesh_ = false;
  Vec3 destination_{0.0f};
  Vec3 requested_{0.0f};  // as asked, so that a re-bake plans anew
  Vec3 lastPosition_{0.0f};
};

}  // namespace engine
