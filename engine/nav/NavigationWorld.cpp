/*
 * Keeps one baked mesh and the crowd that walks on it in step with the scene. Queries reach the
 * mesh through Mesh(), which bakes first if no bake has happened yet, while a newly built scene is
 * baked whether or not one has. In a frame, the agents prepare, the crowd advances once for all of
 * them, and the agents then take up the result. The terrains gathered for a bake are remembered so
 * that Ground() can correct heights later.
 */
#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"

namespace engine {

NavigationWorld::NavigationWorld(World& world) : world_(world), mesh_(std::make_unique<NavMesh>()) {}

NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Of(World& world) {
  if (NavigationWorld* nav = world.GetSystem<NavigationWorld>()) return *nav;
  return world.AddSystem<NavigationWorld>(world);
}

NavBuildInput NavigationWorld::GatherInput() {
  NavBuildInput input;
  // Refilled with each bake, so Ground() consults just the terrains that went into the current
  // mesh.
  terrains_.clear();
  for (Terrain* terrain : world_.FindObjectsOfType<Terrain>()) {
    if (!terrain->Enabled()) continue;
    input.AddTerrain(terrain->Data(), terrain->GetTransform().Position());
    terrains_.emplace_back(terrain);
  }
  for (NavObstacle* obstacle : world_.FindObjectsOfType<NavObstacle>())
    if (obstacle->Enabled()) input.AddBox(obstacle->WorldBox());
  input.Append(extraGeometry);
  return input;
}

void NavigationWorld::Rebake() {
  for (Ref<NavAgent>& agent : agents_)
    if (agent) agent->LeaveCrowd(*this);
  // The crowd holds a raw pointer to the mesh, so it lets go here, before the assignment to mesh_
  // destroys the old one.
  crowd_.Reset(nullptr, 0);
  // A scene with nothing to walk on (the menu) has an empty mesh without a bake.
  const NavBuildInput input = GatherInput();
  mesh_ = input.HasWalkableGeometry() ? NavMeshBuilder::Build(input, settings) : std::make_unique<NavMesh>();
  baked_ = true;
  crowd_.Reset(mesh_.get(), maxAgents);
  for (Ref<NavAgent>& agent : agents_)
    if (agent) agent->JoinCrowd(*this);
}

void NavigationWorld::EnsureBaked() {
  if (!baked_) Rebake();
}

const NavMesh& NavigationWorld::Mesh() {
  EnsureBaked();
  return *mesh_;
}

std::optional<Vec3> NavigationWorld::SamplePosition(const Vec3& point, float maxDistance) {
  return Mesh().SamplePosition(point, maxDistance);
}

std::vector<Vec3> NavigationWorld::CalculatePath(const Vec3& from, const Vec3& to) {
  return Mesh().CalculatePath(from, to);
}

void NavigationWorld::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
  Mesh().CalculatePath(from, to, corners);
}

std::vector<NavDebugLine> NavigationWorld::DebugLines(bool mesh, bool paths) {
  std::vector<NavDebugLine> lines;
  if (mesh) Mesh().AppendDebugLines(lines);
  if (paths)
    for (const Ref<NavAgent>& agent : agents_)
      if (agent) agent->AppendPathLines(lines);
  return lines;
}

void NavigationWorld::OnSceneUnloading(World&) {
  extraGeometry = NavBuildInput{};
  terrains_.clear();
}

void NavigationWorld::OnSceneBuilt(World&) { Rebake(); }

void NavigationWorld::OnAfterSequences(World&, float deltaSeconds) {
  // Dead references go first; the loops below use each agent without a check.
  std::erase_if(agents_, [](const Ref<NavAgent>& a) { return !a; });
  if (agents_.empty()) return;
  EnsureBaked();
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(deltaSeconds > 0.0f)) return;  // paused: nobody walks
  for (Ref<NavAgent>& agent : agents_) agent->BeforeStep(*this);
  crowd_.Update(deltaSeconds);
  for (Ref<NavAgent>& agent : agents_) agent->AfterStep(*this, deltaSeconds);
}

void NavigationWorld::Register(NavAgent& agent) {
  agents_.emplace_back(agent);
  // Before the first bake the agent just waits in the list; Rebake() joins it to the crowd.
  if (baked_) agent.JoinCrowd(*this);
}

void NavigationWorld::Unregister(NavAgent& agent) {
  agent.LeaveCrowd(*this);
  std::erase_if(agents_, [&](const Ref<NavAgent>& a) { return !a || a.Get() == &agent; });
}

Vec3 NavigationWorld::Ground(const Vec3& onMesh) const {
  // The mesh follows the ground only to within a voxel; the terrain itself is exact.
  const float tolerance = mesh_->Settings().maxClimb + 2.0f * mesh_->Settings().cellHeight;
  for (const Ref<Terrain>& terrain : terrains_) {
    if (!terrain || !terrain->Contains(onMesh)) continue;
    const float h = terrain->SampleHeight(onMesh);
    if (std::isfinite(h) && std::abs(h - onMesh.y) <= tolerance) return {onMesh.x, h, onMesh.z};
  }
  return onMesh;
}

Vec3 NavigationWorld::PlacementExtents(const NavAgent& agent) const {
  // The floors of 1 and 2 win for small agents: radius 0.4 gives 0.8 and so 1 across, radius 0.7
  // gives 1.4.
  const float across = std::max({1.0f, 2.0f * agent.radius, 2.0f * mesh_->Settings().agentRadius});
  return {across, std::max({2.0f, agent.height, mesh_->Settings().agentHeight}), across};
}

}  // namespace engine
