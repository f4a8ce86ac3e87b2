/*
 * Bakes triangles and boxes into a single Detour tile through Recast's stages: voxels, walkable
 * filters, compact field, regions, contours, polygons and height detail. Each stage reads the
 * result of the one before, so their order is fixed. Settings are validated first and may be
 * coarsened to fit the grid limits; the values really used travel with the mesh. Any failure ends
 * the bake early with an empty NavMesh, never null, while the smart pointers release the
 * intermediate stages. Only a packed tile reaches NavMesh::Adopt.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Recast reads vertex arrays as packed floats");

// Detour's own upper limit for a polygon; a larger value would be refused when the tile is packed.
constexpr int kVertsPerPoly = 6;
constexpr long long kMaxGridCells = 4096LL * 4096LL;  // ~ 100 MB of voxels; beyond that the bake coarsens
constexpr float kMaxSpanCells = 8000.0f;              // Recast keeps span heights in 13 bits
constexpr unsigned short kWalkFlag = 1;

// Recast's own messages reach our log.
class BuildContext : public rcContext {
 protected:
  // Progress messages are dropped; only errors and warnings pass on.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    const std::string text = "navigation bake: " + std::string(msg, static_cast<size_t>(std::max(len, 0)));
    if (category == RC_LOG_ERROR) Log::Error(text);
    else if (category == RC_LOG_WARNING) Log::Warning(text);
  }
};

template <typename T, void (*Free)(T*)>
struct Freer {
  // Lets unique_ptr release Recast objects with their matching free function on every early return
  // in Build.
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool ValidBox(const NavBox& b) {
  // Flat or inside-out boxes fail on the extents. The length test rejects a near-zero quaternion,
  // which describes no rotation.
  return math::IsFinite(b.center) && math::IsFinite(b.halfExtents) && b.halfExtents.x > 0 && b.halfExtents.y > 0 &&
         b.halfExtents.z > 0 && std::isfinite(b.rotation.x) && std::isfinite(b.rotation.y) &&
         std::isfinite(b.rotation.z) && std::isfinite(b.rotation.w) && glm::length(b.rotation) > 0.5f;
}

// Bounds of the triangle geometry, only over finite vertices.
bool GeometryBounds(const NavBuildInput& input, Vec3& lo, Vec3& hi) {
  bool any = false;
  // Inverted infinities let the first finite vertex set both bounds. Obstacles are not counted, so
  // a box never enlarges the grid.
  lo = Vec3(INFINITY);
  hi = Vec3(-INFINITY);
  for (const NavTriangles& m : input.meshes) {
    for (const Vec3& v : m.vertices) {
      if (!math::IsFinite(v)) continue;
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
      any = true;
    }
  }
  return any;
}

// Triangles whose three indices exist and whose corners are numbers; the rest are skipped.
std::vector<int> ValidTriangles(const NavTriangles& mesh, size_t meshIndex) {
  std::vector<int> tris;
  tris.reserve(mesh.indices.size());
  const int count = static_cast<int>(mesh.vertices.size());
  // Leftover indices that make no full triangle. With 7 indices the loop reads six and one is
  // left, reported as one broken triangle because the count below rounds up.
  size_t skipped = mesh.indices.size() % 3;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // Must be settled before the vertices are read, as a bad index would reach outside the array.
    const bool inRange = a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count;
    if (!inRange || !math::IsFinite(mesh.vertices[a]) || !math::IsFinite(mesh.vertices[b]) ||
        !math::IsFinite(mesh.vertices[c])) {
      skipped += 3;
      continue;
    }
    tris.insert(tris.end(), {a, b, c});
  }
  if (skipped > 0)
    Log::Warning(Str("navigation bake: mesh ", meshIndex, " has ", skipped / 3 + (skipped % 3 ? 1 : 0),
                     " broken triangles (bad index or not a number), skipped"));
  return tris;
}

// Convex hull (counter-clockwise) of the box's corners seen from above.
std::vector<Vec2> Footprint(const Vec3 (&corners)[8]) {
  // A monotone chain: after sorting by x, then z, one pass builds the lower side and a second the
  // upper. Vec2's y holds world z. An upright box projects its eight corners onto four points,
  // each twice.
  std::vector<Vec2> pts;
  for (const Vec3& c : corners) pts.emplace_back(c.x, c.z);
  std::sort(pts.begin(), pts.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Positive for a left turn. Popping on zero as well removes duplicates and points along a
  // straight edge.
  auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // `lower` stops this pass from popping points of the finished lower side.
  for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The second pass ends on the starting point, so the repeated last entry is cut off.
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

// Voxelises the twelve triangles of the shell, not the volume. Ground inside a large box can still
// be walkable after this; Build clears it later through the footprint.
void RasterizeBox(rcContext& ctx, const Vec3 (&corners)[8], rcHeightfield& hf, int climb) {
  // Corner i has x from bit 0, y from bit 1, z from bit 2.
  static const int kTris[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  static const unsigned char kAreas[12] = {};  // RC_NULL_AREA: solid, never walked on
  rcRasterizeTriangles(&ctx, &corners[0].x, 8, kTris, kAreas, 12, hf, climb);
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavBuildInput& input, const NavMeshSettings& requested) {
  const auto started = std::chrono::steady_clock::now();
  auto result = std::make_unique<NavMesh>();
  NavMeshSettings s = requested.Validated();
  Vec3 lo, hi;
  if (!input.HasWalkableGeometry() || !GeometryBounds(input, lo, hi)) {
    Log::Info("navigation bake: nothing walkable, the mesh is empty");
    return result;
  }
  // Padding gives flat ground a grid with some height and leaves headroom above the highest point.
  // Ground at y = 0 with an agent height of 2 spans -1 to 3.
  lo.y -= 1.0f;
  hi.y += s.agentHeight + 1.0f;

  // Counted in 64 bits so that the product for a huge level does not overflow an int.
  const long long cellsAcross = static_cast<long long>(std::ceil((hi.x - lo.x) / s.cellSize)) + 1;
  const long long cellsDeep = static_cast<long long>(std::ceil((hi.z - lo.z) / s.cellSize)) + 1;
  if (cellsAcross * cellsDeep > kMaxGridCells) {
    // The cell count falls with the square of the cell size. Four times too many cells doubles the
    // size, and the extra 1% covers the rounding up, giving a factor of 2.02.
    const float coarser = s.cellSize * std::sqrt(static_cast<float>(cellsAcross * cellsDeep) / kMaxGridCells) * 1.01f;
    Log::Warning(Str("navigation bake: the level is too large for cells of ", s.cellSize, " m, using ", coarser, " m"));
    s.cellSize = coarser;
  }
  if ((hi.y - lo.y) / s.cellHeight > kMaxSpanCells) {
    // A height of 1600 at cells of 0.1 would need 16000 steps, so the cell height becomes 0.2.
    const float coarser = (hi.y - lo.y) / kMaxSpanCells;
    Log::Warning(Str("navigation bake: the level is too tall for cells of ", s.cellHeight, " m, using ", coarser, " m"));
    s.cellHeight = coarser;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlopeDegrees;
  // Height and radius round up and climb rounds down, so voxel rounding never favours the agent. A
  // radius of 0.5 on cells of 0.2 becomes 3 cells; a climb of 0.4 on steps of 0.15 becomes 2.
  // Recast needs at least 3 cells of height.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Areas turn from square world units into cells: 3 at a cell size of 0.5 is 3 / 0.25 = 12 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, &lo.x);
  rcVcopy(cfg.bmax, &hi.x);
  // Derives the grid's width and depth from the bounds and cell size, so those must be set
  // already.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  HeightfieldPtr hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Error("navigation bake: out of memory for the voxel grid");
    return result;
  }
  for (size_t i = 0; i < input.meshes.size(); ++i) {
    const NavTriangles& mesh = input.meshes[i];
    const std::vector<int> tris = ValidTriangles(mesh, i);
    const int triCount = static_cast<int>(tris.size() / 3);
    if (triCount == 0) continue;
    // Everything starts unwalkable, and marking raises only triangles within the slope limit.
    // Steep triangles and unwalkable meshes are still rasterised, as solid.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    const int vertCount = static_cast<int>(mesh.vertices.size());
    if (mesh.walkable)
      rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &mesh.vertices[0].x, vertCount, tris.data(), triCount,
                              areas.data());
    rcRasterizeTriangles(&ctx, &mesh.vertices[0].x, vertCount, tris.data(), areas.data(), triCount, *hf,
                         cfg.walkableClimb);
  }
  std::vector<const NavBox*> boxes;
  for (const NavBox& box : input.obstacles) {
    if (!ValidBox(box)) {
      Log::Warning("navigation bake: an obstacle with a broken size or placement was skipped");
      continue;
    }
    Vec3 corners[8];
    box.Corners(corners);
    RasterizeBox(ctx, corners, *hf, cfg.walkableClimb);
    // Kept for the footprint pass below; the pointers stay valid because `input` is not changed
    // during the bake.
    boxes.push_back(&box);
  }
  // Runs first because it can make low steps walkable again; the ledge and headroom filters must
  // then judge those spans as well.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return result;
  // The compact field replaces the voxel spans, so their memory is released before the later
  // stages allocate.
  hf.reset();
  // A box's top merges with the ground when it is lower than a step; its whole footprint is
  // cleared so that no box is ever stood on. Done before the erosion, which then keeps the
  // agent radius off it too.
  for (const NavBox* box : boxes) {
    Vec3 corners[8];
    box->Corners(corners);
    const std::vector<Vec2> hull = Footprint(corners);
    if (hull.size() < 3) continue;
    float bottom = INFINITY, top = -INFINITY;
    for (const Vec3& c : corners) {
      bottom = std::min(bottom, c.y);
      top = std::max(top, c.y);
    }
    std::vector<float> verts;
    // Only x and z shape the area; the height range is passed separately.
    for (const Vec2& p : hull) verts.insert(verts.end(), {p.x, bottom, p.y});
    // Reaches one voxel below the box and a step plus one voxel above it. A box from 0 to 1 with a
    // climb of 0.4 and voxels of 0.2 clears -0.2 to 1.6.
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(hull.size()), bottom - cfg.ch,
                         top + s.maxClimb + cfg.ch, RC_NULL_AREA, *chf);
  }
  // Regions are grown from the distance field, which must measure the area left after erosion.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return result;

  ContoursPtr contours(rcAllocContourSet());
  PolyMeshPtr poly(rcAllocPolyMesh());
  DetailPtr detail(rcAllocPolyMeshDetail());
  if (!contours || !poly || !detail ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
      !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return result;
  if (poly->npolys == 0) {
    Log::Info("navigation bake: no walkable area is left, the mesh is empty");
    return result;
  }
  // Vertex indices are 16 bits wide and 0xffff is reserved as "no vertex".
  if (poly->nverts >= 0xffff) {
    Log::Error("navigation bake: the mesh has too many vertices for one tile; use a larger cell size");
    return result;
  }
  // Detour's default filter passes only polygons with at least one flag set, so a polygon left at
  // 0 is invisible to every query.
  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the voxel counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  // The polygon vertices are stored as cell steps from this corner, so it has to go along with cs
  // and ch.
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Error("navigation bake: Detour could not pack the mesh");
    return result;
  }
  // Adopt takes over `data` even when it fails, so nothing is freed here. It may already have
  // stored the settings, hence the fresh empty mesh.
  if (!result->Adopt(data, size, s)) return std::make_unique<NavMesh>();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Info(Str("navigation bake: ", poly->npolys, " polygons from ", input.meshes.size(), " meshes and ",
                boxes.size(), " obstacles in ", ms, " ms"));
  return result;
}

}  // namespace engine
