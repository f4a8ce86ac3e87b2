/*
 * Lays out the ground outdoors: night and moonlight, then the terrain object, then a collider for
 * each tree, and separately four walls at the edge. BuildTerrain leaves the ground in
 * level.terrain, which the treasure code later retags and digs, so it has to run before that.
 * BuildBounds works from the LevelMap size alone.
 */
#include "content/level/TerrainBuilder.h"

#include "content/level/LevelTerrain.h"
#include "content/meshes/Surfaces.h"
#include "content/meshes/TreeMeshes.h"
#include "content/scenes/NightLook.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/scene/Terrain.h"

namespace content {
using namespace engine;

namespace {

// Every tree gets a trunk that stops the player and that walkers go round.
void BuildTrunks(World& world, const Terrain& terrain) {
  SceneObject& trunks = world.CreateObject("TreeTrunks");
  const TerrainData& data = terrain.Data();
  const Vec3 corner = terrain.GetTransform().Position();
  for (const TreeInstance& t : data.Trees()) {
    const Vec2 local(t.position.x * data.Size().x, t.position.z * data.Size().z);
    // Tree positions are fractions of the terrain's size: 0.25 in x stands a quarter of the width
    // from the corner. The height is read from the ground there, not from the tree's own y.
    const Vec3 base = corner + Vec3(local.x, data.InterpolatedHeight(local.x, local.y), local.y);
    SceneObject& trunk = world.CreateObject("TreeTrunk", &trunks.GetTransform());
    trunk.GetTransform().SetPosition(base + Vec3(0, 1.5f, 0));
    trunk.SetTag(kGroundWood);
    CapsuleCollider& c = trunk.AddComponent<CapsuleCollider>();
    c.SetRadius(0.3f * t.widthScale);
    c.SetHeight(3.0f);
    // At a widthScale of 1 the capsule is 0.6 across and this box 0.7, a little wider than the
    // trunk itself.
    trunk.AddComponent<NavObstacle>().size = Vec3(0.7f * t.widthScale, 3.0f, 0.7f * t.widthScale);
  }
}

}  // namespace

void BuildTerrain(LevelContext& level) {
  World& world = level.world;
  SetTheNight();
  BuildMoonlight(world);
  SceneObject& ground = world.CreateObject("Terrain");
  ground.SetTag(kGroundGrass);
  // Centres the ground on the world's origin. BuildTrunks reads this position, so it must be set
  // first.
  ground.GetTransform().SetPosition({-LevelMap::kHalfSize, 0, -LevelMap::kHalfSize});
  Terrain& terrain = ground.AddComponent<Terrain>(MakeLevelTerrain());
  ground.AddComponent<TerrainCollider>();
  TerrainRenderer& look = ground.AddComponent<TerrainRenderer>();
  const MaterialPtr bark = Material::Make(Vec4(1));
  look.treePrototypes = {{meshes::PineTree(), bark}, {meshes::BroadTree(), bark}};
  BuildTrunks(world, terrain);
  level.terrain = Ref<SceneObject>(&ground);
}

// Invisible walls round the edge of the terrain: the world ends at the trees, nobody falls off it.
void BuildBounds(LevelContext& level) {
  SceneObject& bounds = level.world.CreateObject("LevelBounds");
  const float size = LevelMap::kSize, high = 40.0f, thick = 2.0f;
  const Vec3 centre(0, high * 0.5f - 5.0f, 0);
  // Half the thickness in each offset puts a wall's inner face exactly on the terrain's edge, and
  // the first two walls run 2 * thick longer to close the corners. With the centre at 15, they
  // reach from -5 to 35.
  const struct {
    Vec3 offset, extent;
  } walls[] = {{{0, 0, size * 0.5f + thick * 0.5f}, {size + 2 * thick, high, thick}},
               {{0, 0, -size * 0.5f - thick * 0.5f}, {size + 2 * thick, high, thick}},
               {{size * 0.5f + thick * 0.5f, 0, 0}, {thick, high, size}},
               {{-size * 0.5f - thick * 0.5f, 0, 0}, {thick, high, size}}};
  for (const auto& wall : walls) {
    SceneObject& o = level.world.CreateObject("Bound", &bounds.GetTransform());
    o.GetTransform().SetPosition(centre + wall.offset);
    o.AddComponent<BoxCollider>().SetSize(wall.extent);
  }
}

}  // namespace content
