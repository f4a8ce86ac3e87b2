#pragma once
// A baked navigation mesh and the queries on it. Empty when nothing walkable was baked: every
// query then answers "not found". Made by NavMeshBuilder.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  bool Empty() const { return mesh_ == nullptr; }
  int PolygonCount() const;
  const NavMeshSettings& Settings() const { return settings_; }

  // The nearest point of the mesh no farther than maxDistance from `point` (any area).
  std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance) const;
  // The nearest point of the mesh inside the box of these half extents around `point`.
  std::optional<Vec3> NearestPoint(const Vec3& point, const Vec3& halfExtents) const;
  // Corners of the shortest path, from the mesh point nearest `from` to the one nearest `to`.
  // When `to` cannot be reached the path ends at the reachable point nearest to it; empty when
  // either end is off the mesh.
  std::vector<Vec3> CalculatePath(const Vec3& from, const Vec3& to) const;
  // The same into a list of the caller's, which keeps its memory from query to query.
  void CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
  // Half extents used to put the ends of a path query on the mesh.
  Vec3 PathEndSearchExtents() const;

  void AppendDebugLines(std::vector<NavDebugLine>& out) const;

  // For the module's own crowd.
  dtNavMesh* DetourMesh() const { return mesh_; }
  dtNavMeshQuery* DetourQuery() const { return query_; }
  const dtQueryFilter& Filter() const { return *filter_; }

 private:
  friend class NavMeshBuilder;
  // Takes the tile data made by the builder (freed by Detour from now on). False on failure.
  bool Adopt(unsigned char* data, int size, const NavMeshSettings& settings);

  NavMeshSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace engine
