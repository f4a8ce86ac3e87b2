#pragma once
// Bakes a navigation mesh from static geometry with Recast: walkable triangles carry mesh up to
// the slope limit, unwalkable ones and obstacle boxes carve it (their tops included), and the
// agent radius keeps the mesh off every wall.
#include <memory>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class NavMeshBuilder {
 public:
  // Never null: input with nothing walkable (or broken input) gives an empty mesh with a warning.
  static std::unique_ptr<NavMesh> Build(const NavBuildInput& input, const NavMeshSettings& settings);
};

}  // namespace engine
