/*
 * Owns a Detour mesh with its query object and answers nearest-point and path questions on them.
 * Adopt fills both pointers or neither, so a single null check tells whether the mesh is empty.
 * Path queries first snap both ends to polygons, then find a chain of polygons, then pull it tight
 * into corners. The query object keeps search state between calls and NavCrowd uses the same one,
 * so even the const queries must not run on several threads at once.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A longer chain is cut here and then handled like a partial path, ending on the last polygon that
// fitted.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathCorners = 256;

const float* Raw(const Vec3& v) { return &v.x; }

}  // namespace

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

NavMesh::~NavMesh() {
  // The query refers to the mesh, so it is released first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Takes charge of `data` whatever the outcome: it is freed here, or by the mesh that holds it. The
// members are set only once both objects work.
bool NavMesh::Adopt(unsigned char* data, int size, const NavMeshSettings& settings) {
  settings_ = settings;
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    Log::Error("navigation bake: Detour refused the baked mesh");
    if (mesh) dtFreeNavMesh(mesh);
    dtFree(data);  // init failed before it took ownership
    return false;
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  // The mesh owns `data` from here on, so freeing the mesh on failure releases it too.
  if (!query || dtStatusFailed(query->init(mesh, settings.maxNodes))) {
    Log::Error("navigation bake: could not make the path query");
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return false;
  }
  mesh_ = mesh;
  query_ = query;
  return true;
}

int NavMesh::PolygonCount() const {
  if (!mesh_) return 0;
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

std::optional<Vec3> NavMesh::NearestPoint(const Vec3& point, const Vec3& halfExtents) const {
  if (!query_) return std::nullopt;
  if (!math::IsFinite(point) || !math::IsFinite(halfExtents)) {
    Log::Warning("navigation: nearest point asked for a point that is not a number");
    return std::nullopt;
  }
  // Negative extents are mirrored and zero ones raised to a millimetre, so the box is never flat:
  // (-2, 0, 2) becomes (2, 0.001, 2).
  const Vec3 extents = glm::max(glm::abs(halfExtents), Vec3(0.001f));
  dtPolyRef ref = 0;
  Vec3 nearest;
  // The search can succeed and still find nothing, leaving the reference at 0; both are tested.
  if (dtStatusFailed(query_->findNearestPoly(Raw(point), Raw(extents), filter_.get(), &ref, &nearest.x)) || !ref)
    return std::nullopt;
  return nearest;
}

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& point, float maxDistance) const {
  if (!std::isfinite(maxDistance) || maxDistance < 0.0f) {
    Log::Warning(Str("navigation: nearest point with a search distance of ", maxDistance));
    return std::nullopt;
  }
  // A box of half size 2 reaches about 3.46 at its corners, so a hit there is dropped below. The
  // small tolerance absorbs rounding.
  const std::optional<Vec3> nearest = NearestPoint(point, Vec3(maxDistance));
  // The search box reaches into its corners; only the sphere counts.
  if (nearest && glm::distance(*nearest, point) > maxDistance + 1e-4f) return std::nullopt;
  return nearest;
}

Vec3 NavMesh::PathEndSearchExtents() const {
  // A radius of 0.5 gives the minimum of 2, a radius of 1 gives 4.
  const float across = std::max(2.0f, 4.0f * settings_.agentRadius);
  return {across, std::max(2.0f, settings_.agentHeight), across};
}

std::vector<Vec3> NavMesh::CalculatePath(const Vec3& from, const Vec3& to) const {
  std::vector<Vec3> corners;
  CalculatePath(from, to, corners);
  return corners;
}

void NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  // Cleared before any early return, so a failed query never leaves an old path in the caller's
  // list.
  corners.clear();
  if (!query_ || !math::IsFinite(from) || !math::IsFinite(to)) return;
  const Vec3 extents = PathEndSearchExtents();
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  query_->findNearestPoly(Raw(from), Raw(extents), filter_.get(), &startRef, &start.x);
  query_->findNearestPoly(Raw(to), Raw(extents), filter_.get(), &endRef, &end.x);
  if (!startRef || !endRef) return;

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  query_->findPath(startRef, endRef, Raw(start), Raw(end), filter_.get(), polys, &polyCount, kMaxPathPolys);
  if (polyCount == 0) return;
  if (polys[polyCount - 1] != endRef) {
    // Partial path: aim for the point of the last reachable polygon nearest the goal.
    Vec3 clamped = end;
    // Without this the straight path would aim at a goal outside the polygons found.
    query_->closestPointOnPoly(polys[polyCount - 1], Raw(end), &clamped.x, nullptr);
    end = clamped;
  }
  float straight[kMaxPathCorners * 3];
  int cornerCount = 0;
  query_->findStraightPath(Raw(start), Raw(end), polys, polyCount, straight, nullptr, nullptr, &cornerCount,
                           kMaxPathCorners);
  for (int i = 0; i < cornerCount; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
}

void NavMesh::AppendDebugLines(std::vector<NavDebugLine>& out) const {
  if (!mesh_) return;
  const dtNavMesh& mesh = *mesh_;
  const Vec3 lift(0.0f, 0.05f, 0.0f);  // above the ground it lies on, so the lines are not hidden
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int j = 0; j < poly.vertCount; ++j) {
        // 0 marks a border, DT_EXT_LINK a link to another tile, and other values are the
        // neighbour's index plus one. For polygons 2 and 5, polygon 2 stores 6 and draws the edge;
        // polygon 5 stores 3 and skips it, as 2 < 5.
        const unsigned short neighbour = poly.neis[j];
        // Inner edges are shared by two polygons: draw each once.
        if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && static_cast<int>(neighbour) - 1 < p) continue;
        const float* a = &tile->verts[poly.verts[j] * 3];
        // The modulo joins the last vertex back to the first.
        const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
        out.push_back({Vec3(a[0], a[1], a[2]) + lift, Vec3(b[0], b[1], b[2]) + lift,
                       neighbour == 0 ? navcolors::kMeshBorder : navcolors::kMeshEdge});
      }
    }
  }
}

}  // namespace engine
