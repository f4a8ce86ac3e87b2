/*
 * Wraps a single DetourCrowd bound to a borrowed NavMesh, which must outlive the binding. Reset
 * has to succeed first; until then Add answers kNoSlot and the calls that change agents do
 * nothing. Add hands out a slot, RequestTarget snaps a goal onto the mesh and queues a plan, and
 * Update moves all agents together. The getters then read what that step left behind. Most of them
 * check neither crowd nor slot, so they need a slot that came from Add since the last Reset.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 2.0f;  // the crowd's neighbour grid and placement box
constexpr int kMaxCorners = 256;

Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// The ranges scale with the clamped radius: 0.5 gives a neighbour range of 6 and a path
// optimisation range of 15. An agent that is not moving keeps its slot with a top speed of zero.
dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
  dtCrowdAgentParams d{};
  d.radius = std::clamp(p.radius, 0.01f, kMaxAgentRadius);
  d.height = std::max(p.height, 0.01f);
  d.maxAcceleration = std::max(p.acceleration, 0.0f);
  d.maxSpeed = p.moving ? std::max(p.speed, 0.0f) : 0.0f;
  d.collisionQueryRange = d.radius * 12.0f;
  d.pathOptimizationRange = d.radius * 30.0f;
  d.separationWeight = 2.0f;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // Avoidance samples velocities up to the top speed; a halted agent has none to sample.
  if (d.maxSpeed > 0.0f && p.avoiding) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  d.obstacleAvoidanceType = 0;
  return d;
}

}  // namespace

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

// The old crowd goes first, so earlier slots are void even if making the new one fails. Both
// members are set together at the end: a non-null crowd_ therefore implies a non-null mesh_, which
// RequestTarget and Corners rely on.
void NavCrowd::Reset(const NavMesh* mesh, int capacity) {
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_ = nullptr;
  if (!mesh || mesh->Empty()) return;
  dtCrowd* crowd = dtAllocCrowd();
  if (!crowd || !crowd->init(std::max(capacity, 1), kMaxAgentRadius, mesh->DetourMesh())) {
    Log::Error("navigation: could not make the agent crowd");
    dtFreeCrowd(crowd);
    return;
  }
  // Medium quality: enough to pass each other cleanly at a fraction of the default cost.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  // Overwrites preset 0, the one ToDetour assigns to every agent.
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  crowd_ = crowd;
  mesh_ = mesh;
}

int NavCrowd::Add(const Vec3& position, const NavAgentParams& params) {
  if (!crowd_) return kNoSlot;
  const dtCrowdAgentParams p = ToDetour(params);
  const int slot = crowd_->addAgent(&position.x, &p);
  if (slot < 0) Log::Warning("navigation: too many agents on the mesh, one stays where it is");
  return slot < 0 ? kNoSlot : slot;
}

void NavCrowd::Remove(int slot) {
  if (crowd_ && slot >= 0) crowd_->removeAgent(slot);
}

void NavCrowd::SetParams(int slot, const NavAgentParams& params) {
  if (!crowd_ || slot < 0) return;
  const dtCrowdAgentParams p = ToDetour(params);
  crowd_->updateAgentParameters(slot, &p);
}

bool NavCrowd::RequestTarget(int slot, const Vec3& target, const Vec3& searchExtents, Vec3& onMesh) {
  if (!crowd_ || slot < 0 || !math::IsFinite(target)) return false;
  // Stays 0 when no polygon lies in the box; the && below then leaves the agent's current plan
  // untouched.
  dtPolyRef ref = 0;
  mesh_->DetourQuery()->findNearestPoly(&target.x, &searchExtents.x, &mesh_->Filter(), &ref, &onMesh.x);
  return ref && crowd_->requestMoveTarget(slot, ref, &onMesh.x);
}

void NavCrowd::ResetTarget(int slot) {
  if (crowd_ && slot >= 0) crowd_->resetMoveTarget(slot);
}

void NavCrowd::Halt(int slot) {
  if (!crowd_ || slot < 0) return;
  dtCrowdAgent* a = crowd_->getEditableAgent(slot);
  // Current, avoidance-adjusted and desired velocity are all cleared, so no leftover speed feeds
  // the next step. The target stays.
  dtVset(a->vel, 0, 0, 0);
  dtVset(a->nvel, 0, 0, 0);
  dtVset(a->dvel, 0, 0, 0);
}

void NavCrowd::Update(float seconds) {
  if (crowd_ && seconds > 0.0f) crowd_->update(seconds, nullptr);
}

Vec3 NavCrowd::Position(int slot) const { return ToVec(crowd_->getAgent(slot)->npos); }

Vec3 NavCrowd::Velocity(int slot) const { return ToVec(crowd_->getAgent(slot)->vel); }

// Covers the states between a request and a finished plan. An agent with no target, or whose
// request failed, is neither pending nor has a path.
bool NavCrowd::PathPending(int slot) const {
  const unsigned char s = crowd_->getAgent(slot)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::HasPath(int slot) const { return crowd_->getAgent(slot)->targetState == DT_CROWDAGENT_TARGET_VALID; }

// `verts` needs room for three floats per corner. At most kMaxCorners are returned, the size of
// the local buffers.
int NavCrowd::Corners(int slot, float* verts, int maxCorners) const {
  dtCrowdAgent* a = crowd_->getEditableAgent(slot);
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  return a->corridor.findCorners(verts, flags, polys, std::min(maxCorners, kMaxCorners), mesh_->DetourQuery(),
                                 &mesh_->Filter());
}

// Sums the legs from the agent through each corner: from (0,0,0) via (3,0,0) to (3,0,4) is 3 + 4 =
// 7. Zero also means "no path", so check HasPath to tell that from arrival.
float NavCrowd::RemainingDistance(int slot) const {
  if (!HasPath(slot)) return 0.0f;
  float verts[kMaxCorners * 3];
  const int n = Corners(slot, verts, kMaxCorners);
  Vec3 at = Position(slot);
  float total = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vec3 corner = ToVec(&verts[i * 3]);
    total += glm::distance(at, corner);
    at = corner;
  }
  return total;
}

bool NavCrowd::IsWithin(int slot, float distance) const {
  if (!HasPath(slot)) return false;
  // The few corners the crowd steered by this step answer most cases without a corridor walk.
  const dtCrowdAgent* a = crowd_->getAgent(slot);
  Vec3 at = ToVec(a->npos);
  float total = 0.0f;
  for (int i = 0; i < a->ncorners; ++i) {
    const Vec3 corner = ToVec(&a->cornerVerts[i * 3]);
    total += glm::distance(at, corner);
    // A partial sum can only grow, so passing the limit here already settles the answer.
    if (total > distance) return false;
    at = corner;
  }
  // If the last cached corner is the path's end, the sum above was the full length. Otherwise the
  // cache holds just the beginning and the whole corridor has to be measured.
  if (a->ncorners == 0 || (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) return true;
  return RemainingDistance(slot) <= distance;
}

// Appends without clearing, so several agents' paths can share one list.
void NavCrowd::PathPoints(int slot, std::vector<Vec3>& out) const {
  if (!crowd_ || slot < 0 || !HasPath(slot)) return;
  float verts[kMaxCorners * 3];
  const int n = Corners(slot, verts, kMaxCorners);
  out.push_back(Position(slot));
  for (int i = 0; i < n; ++i) out.push_back(ToVec(&verts[i * 3]));
}

}  // namespace engine
