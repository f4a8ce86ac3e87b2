/*
 * Ties a scene object to an entry in the navigation crowd, with slot_ as the link: while it holds
 * kNoSlot the agent has no place there and the queries answer with zero or false. BeforeStep
 * passes the object's state and settings to the crowd, and AfterStep copies the resulting position
 * and heading back to the transform. Destinations go through Request, which also remembers the raw
 * target so that joining again can plan anew. The position last written is kept to tell the
 * agent's own movement from a move made by other code.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kMovedByHand = 0.01f;  // a jump this large between frames was not our doing
constexpr float kArrived = 0.05f;      // closer than this counts as there, whatever the stopping distance
constexpr float kTurnSpeed = 0.05f;    // slower than this it keeps its heading

}  // namespace

NavigationWorld& NavAgent::Nav() const { return NavigationWorld::Of(GetWorld()); }

void NavAgent::OnEnable() { Nav().Register(*this); }

// stopped_ survives, so an agent that was stopped before being disabled is still stopped when
// enabled again.
void NavAgent::OnDisable() {
  Nav().Unregister(*this);
  hasDestination_ = false;
  halted_ = false;
}

void NavAgent::JoinCrowd(NavigationWorld& nav) {
  if (slot_ != NavCrowd::kNoSlot) return;
  const Vec3 position = GetTransform().Position();
  // Recorded before any early return, so that an agent which finds no mesh here is not taken by
  // BeforeStep as moved again until its object really moves.
  lastPosition_ = position;
  if (!nav.crowd_.Ready()) return;
  const std::optional<Vec3> onMesh = nav.mesh_->NearestPoint(position, nav.PlacementExtents(*this));
  if (!onMesh) {
    if (!warnedOffMesh_)
      Log::Warning(Str("navigation: agent '", Object().Name(), "' is not near the navigation mesh and stays put"));
    warnedOffMesh_ = true;
    return;
  }
  // A new slot knows nothing of the earlier plan, so the target as first asked is requested again.
  Place(nav, *onMesh);
  if (slot_ != NavCrowd::kNoSlot && hasDestination_) Request(nav, requested_);
}

void NavAgent::LeaveCrowd(NavigationWorld& nav) {
  nav.crowd_.Remove(slot_);
  slot_ = NavCrowd::kNoSlot;
}

// Overwrites slot_, so a caller must have left the crowd first or the old entry could no longer be
// removed. Success also re-arms the off-mesh warning.
void NavAgent::Place(NavigationWorld& nav, const Vec3& onMesh) {
  slot_ = nav.crowd_.Add(onMesh, NavAgentParams{radius, height, speed, acceleration, !halted_});
  if (slot_ != NavCrowd::kNoSlot) warnedOffMesh_ = false;
}

// Fields change only once the crowd accepts the target, which is what lets a refused destination
// leave the previous one in force.
bool NavAgent::Request(NavigationWorld& nav, const Vec3& target) {
  Vec3 onMesh;
  if (!nav.crowd_.RequestTarget(slot_, target, Vec3(nav.destinationSearchDistance), onMesh)) return false;
  requested_ = target;
  destination_ = onMesh;
  hasDestination_ = true;
  return true;
}

bool NavAgent::SetDestination(const Vec3& target) {
  NavigationWorld& nav = Nav();
  nav.EnsureBaked();
  if (!math::IsFinite(target)) {
    Log::Warning(Str("navigation: agent '", Object().Name(), "' was given a destination that is not a number"));
    return false;
  }
  // Shares its flag with JoinCrowd, so an agent off the mesh is reported once, not on each call,
  // until Place gets it a slot.
  if (slot_ == NavCrowd::kNoSlot) {
    if (!warnedOffMesh_)
      Log::Warning(Str("navigation: agent '", Object().Name(), "' is not on the navigation mesh and cannot plan"));
    warnedOffMesh_ = true;
    return false;
  }
  if (!Request(nav, target)) {
    Log::Warning(Str("navigation: no mesh near the destination of '", Object().Name(), "' (", target.x, ", ",
                     target.y, ", ", target.z, "), it keeps its previous one"));
    return false;
  }
  return true;
}

// Stopping acts on the crowd at once, while resuming only clears the flag and BeforeStep restores
// movement on the next step. Without a slot the wish is just stored.
void NavAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (!stopped || slot_ == NavCrowd::kNoSlot) return;
  NavCrowd& crowd = Nav().crowd_;
  halted_ = true;
  crowd.SetParams(slot_, NavAgentParams{radius, height, speed, acceleration, false});
  crowd.Halt(slot_);
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  if (slot_ == NavCrowd::kNoSlot) return;
  NavCrowd& crowd = Nav().crowd_;
  crowd.ResetTarget(slot_);
  crowd.Halt(slot_);
}

bool NavAgent::Warp(const Vec3& position) {
  NavigationWorld& nav = Nav();
  nav.EnsureBaked();
  if (!IsActiveAndEnabled()) {
    Log::Warning(Str("navigation: agent '", Object().Name(), "' is disabled and cannot warp"));
    return false;
  }
  const std::optional<Vec3> onMesh =
      math::IsFinite(position) ? nav.mesh_->NearestPoint(position, nav.PlacementExtents(*this)) : std::nullopt;
  if (!onMesh) {
    Log::Warning(Str("navigation: agent '", Object().Name(), "' cannot warp to (", position.x, ", ", position.y,
                     ", ", position.z, "), no mesh is near"));
    return false;
  }
  // The old entry goes before Place takes a new one. Clearing halted_ while leaving stopped_ alone
  // makes the next BeforeStep halt a stopped agent again in its new slot.
  LeaveCrowd(nav);
  hasDestination_ = false;
  halted_ = false;
  Transform& t = GetTransform();
  t.SetPosition(nav.Ground(*onMesh));
  lastPosition_ = t.Position();
  Place(nav, *onMesh);
  return slot_ != NavCrowd::kNoSlot;
}

void NavAgent::BeforeStep(NavigationWorld& nav) {
  // A jump of more than 0.01 since the last recorded position means other code moved the object,
  // so the agent leaves its slot and joins again from where it now stands.
  if (glm::distance(GetTransform().Position(), lastPosition_) > kMovedByHand) {
    LeaveCrowd(nav);
    JoinCrowd(nav);
  }
  if (slot_ == NavCrowd::kNoSlot) return;
  NavCrowd& crowd = nav.crowd_;
  // The floor of 0.05 lets an agent with a stopping distance of 0 count as arrived. Arrival does
  // not clear hasDestination_, so the test runs each step and the agent walks again if it is no
  // longer within range.
  const bool arrived = hasDestination_ && crowd.IsWithin(slot_, std::max(stoppingDistance, kArrived));
  const bool halt = stopped_ || arrived;
  // Halt is called only on the change from moving to halted; SetStopped sets halted_ itself, so it
  // is not repeated here.
  if (halt && !halted_) crowd.Halt(slot_);
  halted_ = halt;
  // With the default radius of 0.5 and stopping distance of 0, the final stretch begins within 1.0
  // of the target, well before arrival at 0.05.
  const bool finalStretch = hasDestination_ && crowd.IsWithin(slot_, 2.0f * radius + stoppingDistance);
  crowd.SetParams(slot_, NavAgentParams{radius, height, speed, acceleration, !halted_, !finalStretch});
}

void NavAgent::AfterStep(NavigationWorld& nav, float seconds) {
  if (slot_ == NavCrowd::kNoSlot) return;
  const NavCrowd& crowd = nav.crowd_;
  Transform& t = GetTransform();
  t.SetPosition(nav.Ground(crowd.Position(slot_)));
  // Read back after grounding, so the agent's own step is not mistaken for a move by hand.
  lastPosition_ = t.Position();
  Vec3 heading = crowd.Velocity(slot_);
  // Dropping the vertical part keeps the agent upright on slopes. The turn is capped by time: 120
  // degrees per second over 0.02 s allows 2.4 degrees.
  heading.y = 0.0f;
  if (glm::length(heading) > kTurnSpeed)
    t.SetRotation(math::RotateTowards(t.Rotation(), math::LookRotation(heading), angularSpeed * seconds));
}

Vec3 NavAgent::Velocity() const { return slot_ == NavCrowd::kNoSlot ? Vec3(0.0f) : Nav().crowd_.Velocity(slot_); }

bool NavAgent::PathPending() const { return slot_ != NavCrowd::kNoSlot && Nav().crowd_.PathPending(slot_); }

bool NavAgent::HasPath() const {
  return slot_ != NavCrowd::kNoSlot && hasDestination_ && Nav().crowd_.HasPath(slot_);
}

float NavAgent::RemainingDistance() const {
  if (slot_ == NavCrowd::kNoSlot || !hasDestination_) return 0.0f;
  const NavCrowd& crowd = Nav().crowd_;
  // Until the plan is made the straight line is the best there is.
  if (crowd.PathPending(slot_)) return glm::distance(crowd.Position(slot_), destination_);
  return crowd.RemainingDistance(slot_);
}

bool NavAgent::IsOnNavMesh() const { return slot_ != NavCrowd::kNoSlot; }

void NavAgent::AppendPathLines(std::vector<NavDebugLine>& out) const {
  if (!HasPath()) return;
  std::vector<Vec3> points;
  Nav().crowd_.PathPoints(slot_, points);
  // Joins neighbouring points, so four points give three lines and fewer than two give none.
  for (size_t i = 1; i < points.size(); ++i) out.push_back({points[i - 1], points[i], navcolors::kAgentPath});
}

void NavAgent::Report(ReportFields& fields) const {
  fields.Set("onNavMesh", IsOnNavMesh());
  fields.Set("hasPath", HasPath());
  fields.Set("pathPending", PathPending());
  fields.Set("stopped", stopped_);
  fields.Set("destination", destination_);
  fields.Set("remainingDistance", RemainingDistance());
  fields.Set("speed", glm::length(Velocity()));
}

}  // namespace engine
