#pragma once
// The agents that walk one navigation mesh, steered together by DetourCrowd so that they keep
// out of each other's way. Agents are slots; NavAgent components own them.
#include <vector>

#include "engine/core/Math.h"

class dtCrowd;

namespace engine {

class NavMesh;

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  bool moving = true;  // false: no speed of its own (stopped or arrived); others still avoid it
  // Steering round walls and agents ahead. Off for the last stretch: avoidance keeps a radius
  // from the mesh border, so a goal on the border would never be reached.
  bool avoiding = true;
};

class NavCrowd {
 public:
  static constexpr int kNoSlot = -1;

  NavCrowd() = default;
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Empties the crowd and binds it to `mesh`; with no mesh (or an empty one) no agent can join.
  void Reset(const NavMesh* mesh, int capacity);
  bool Ready() const { return crowd_ != nullptr; }

  // Puts an agent at a point that must lie on the mesh; kNoSlot when the crowd is full.
  int Add(const Vec3& position, const NavAgentParams& params);
  void Remove(int slot);
  void SetParams(int slot, const NavAgentParams& params);
  // Plans to the mesh point nearest `target` inside the search box; false (and the old plan
  // kept) when there is none.
  bool RequestTarget(int slot, const Vec3& target, const Vec3& searchExtents, Vec3& onMesh);
  void ResetTarget(int slot);
  // Drops the agent's speed to zero at once.
  void Halt(int slot);
  void Update(float seconds);

  Vec3 Position(int slot) const;
  Vec3 Velocity(int slot) const;
  bool PathPending(int slot) const;
  bool HasPath(int slot) const;
  // Length of the rest of the path, along its corners.
  float RemainingDistance(int slot) const;
  // Whether the rest of the path is at most `distance` long; cheap on long paths.
  bool IsWithin(int slot, float distance) const;
  // The agent's position and the corners of the rest of its path.
  void PathPoints(int slot, std::vector<Vec3>& out) const;

 private:
  int Corners(int slot, float* verts, int maxCorners) const;

  dtCrowd* crowd_ = nullptr;
  const NavMesh* mesh_ = nullptr;
};

}  // namespace engine
