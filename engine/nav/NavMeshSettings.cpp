/*
 * Checks bake settings against fixed ranges and swaps bad values for the defaults with a warning,
 * leaving the caller's original unchanged.
 */
#include "engine/nav/NavMeshSettings.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Falls back to the default instead of clamping: a cell size of 20 becomes the default, not the
// limit of 10. NaN and infinity are caught as well.
void Check(float& value, float fallback, float lowest, float highest, const char* name) {
  if (std::isfinite(value) && value >= lowest && value <= highest) return;
  Log::Warning(Str("navigation bake: ", name, " ", value, " is out of range, using ", fallback));
  value = fallback;
}

}  // namespace

NavMeshSettings NavMeshSettings::Validated() const {
  const NavMeshSettings d;
  NavMeshSettings s = *this;
  Check(s.cellSize, d.cellSize, 0.01f, 10.0f, "cellSize");
  Check(s.cellHeight, d.cellHeight, 0.01f, 10.0f, "cellHeight");
  Check(s.agentRadius, d.agentRadius, 0.0f, 50.0f, "agentRadius");
  // The lower limit is the cell height checked just above, so these two must stay in this order.
  Check(s.agentHeight, d.agentHeight, s.cellHeight, 100.0f, "agentHeight");
  Check(s.maxClimb, d.maxClimb, 0.0f, 100.0f, "maxClimb");
  Check(s.maxSlopeDegrees, d.maxSlopeDegrees, 0.0f, 90.0f, "maxSlopeDegrees");
  Check(s.minRegionArea, d.minRegionArea, 0.0f, 1e6f, "minRegionArea");
  Check(s.mergeRegionArea, d.mergeRegionArea, 0.0f, 1e6f, "mergeRegionArea");
  Check(s.maxEdgeLength, d.maxEdgeLength, 0.0f, 1e4f, "maxEdgeLength");
  Check(s.maxEdgeError, d.maxEdgeError, 0.1f, 100.0f, "maxEdgeError");
  // An integer, so it has its own test; Detour's search nodes use 16-bit indices.
  if (s.maxNodes < 64 || s.maxNodes > 65535) {
    Log::Warning(Str("navigation bake: maxNodes ", s.maxNodes, " is out of range, using ", d.maxNodes));
    s.maxNodes = d.maxNodes;
  }
  return s;
}

}  // namespace engine
