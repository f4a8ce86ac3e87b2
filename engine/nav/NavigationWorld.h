#pragma once
// The navigation of a world: bakes the mesh from the scene (terrains, NavObstacle boxes and any
// extra geometry) when a scene is built, on request, or on first use; moves the agents after the
// sequences of each frame; answers nearest-point and path queries.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class NavAgent;
class Terrain;
class World;

class NavigationWorld : public WorldSystem {
 public:
  explicit NavigationWorld(World& world);
  ~NavigationWorld() override;
  int Order() const override { return SystemOrder::kNavigation; }
  // The world's navigation, made on first use.
  static NavigationWorld& Of(World& world);

  NavMeshSettings settings;
  // Static triangles and boxes baked along with the scene's own; dropped when the scene unloads.
  NavBuildInput extraGeometry;
  int maxAgents = 128;
  // Half size of the box searched for the mesh point nearest a destination.
  float destinationSearchDistance = 4.0f;

  // Bakes now from what the scene holds; agents are put back on the new mesh and re-plan.
  void Rebake();
  const NavMesh& Mesh();
  std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance);
  std::vector<Vec3> CalculatePath(const Vec3& from, const Vec3& to);
  // Into the caller's list, reusing its memory (no allocation once it has grown to the longest path).
  void CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);
  // Edges of the mesh and the rest of every agent's path.
  std::vector<NavDebugLine> DebugLines(bool mesh = true, bool paths = true);

  void OnSceneUnloading(World& world) override;
  void OnSceneBuilt(World& world) override;
  void OnAfterSequences(World& world, float deltaSeconds) override;

 private:
  friend class NavAgent;
  void EnsureBaked();
  NavBuildInput GatherInput();
  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);
  NavCrowd& Crowd() { return crowd_; }
  // Where an agent at this mesh point stands: on the terrain when the mesh lies on it.
  Vec3 Ground(const Vec3& onMesh) const;
  // How far around an agent's point the mesh is searched when it is placed.
  Vec3 PlacementExtents(const NavAgent& agent) const;

  World& world_;
  std::unique_ptr<NavMesh> mesh_;
  NavCrowd crowd_;
  std::vector<Ref<NavAgent>> agents_;
  std::vector<Ref<Terrain>> terrains_;
  bool baked_ = false;
};

}  // namespace engine
