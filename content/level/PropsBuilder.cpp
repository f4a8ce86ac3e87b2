#include "content/level/PropsBuilder.h"

#include <string>

#include "content/level/Solids.h"
#include "content/meshes/FarmMeshes.h"
#include "content/meshes/Surfaces.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
using namespace engine;

namespace {

Light& WarmLight(SceneObject& o, float intensity, float range, Vec3 colour = Vec3(1.0f, 0.72f, 0.42f)) {
  Light& l = o.AddComponent<Light>(Light::Type::Point);
  l.colour = colour;
  l.intensity = intensity;
  l.range = range;
  return l;
}

// The farmhouse stands south of the yard: its door faces north (+z), over the yard.
void BuildHouse(LevelContext& level) {
  World& w = level.world;
  const Vec3 door = level.Ground("FarmhouseDoor");
  SceneObject& house = w.CreateObject("Farmhouse");
  Transform* h = &house.GetTransform();
  for (const meshes::BoxPart& part : meshes::FarmhouseParts())
    SolidBox(w, part.name, door + part.centre, part.size, part.colour, part.floor ? part.floor : "Untagged", 0, h,
             part.floor ? Walk::On : Walk::Around);
  // A lamp by the door and one inside: the only warm light in the yard.
  SceneObject& lamp = w.CreateObject("PorchLamp", h);
  lamp.GetTransform().SetPosition(door + Vec3(1.4f, 2.5f, 0.4f));
  WarmLight(lamp, 1.6f, 9.0f, Vec3(1.0f, 0.7f, 0.4f));
  lamp.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.12f), meshes::Glow({1.0f, 0.7f, 0.35f}, Vec4(1.0f, 0.8f, 0.5f, 1)));
  SceneObject& inside = w.CreateObject("KitchenLamp", h);
  inside.GetTransform().SetPosition(door + Vec3(0, 2.8f, -4.0f));
  WarmLight(inside, 1.2f, 8.0f, Vec3(1.0f, 0.75f, 0.45f));
}

void BuildMarket(LevelContext& level) {
  World& w = level.world;
  SceneObject& market = w.CreateObject("Market");
  Transform* m = &market.GetTransform();
  const Vec3 centre = level.Ground("MarketSquare");
  SolidBox(w, "MarketSquare", centre + Vec3(0, 0.04f, 0), {16.0f, 0.08f, 16.0f}, Vec4(0.42f, 0.41f, 0.4f, 1),
           kGroundStone, 0, m, Walk::On);
  for (int i = 0; i < 3; ++i) {
    const LevelPlace& stall = LevelMap::Get("MarketStall" + std::to_string(i + 1));
    SceneObject& s = Solid(w, "StallCounter", meshes::MarketStall(i), level.Ground(stall.at), meshes::kStallCounterSize,
                           "Untagged", stall.yaw, m);
    s.GetComponent<BoxCollider>()->SetCentre(meshes::kStallCounterCentre);
    s.GetComponent<NavObstacle>()->center = meshes::kStallCounterCentre;
  }
  // A lamp at each corner of the square, clear of the stalls and of what lies on their counters.
  for (Vec2 corner : {Vec2(-7.4f, -7.4f), Vec2(7.4f, -7.4f), Vec2(-7.4f, 7.4f), Vec2(7.4f, 7.4f)}) {
    SceneObject& post = meshes::BuildLampPost(w, m);
    post.GetTransform().SetPosition(level.Ground(Vec2(centre.x, centre.z) + corner));
    if (Transform* globe = post.GetTransform().Find("Globe")) {
      SceneObject& lamp = globe->Object();
      WarmLight(lamp, 1.5f, 10.0f);
    }
  }
}

void BuildYardClutter(LevelContext& level) {
  World& w = level.world;
  SceneObject& clutter = w.CreateObject("YardClutter");
  Transform* c = &clutter.GetTransform();
  const Vec3 crates = level.Ground("CrateStack");
  Solid(w, "Crate", meshes::Crate(), crates + Vec3(0.4f, 0.45f, -0.4f), Vec3(0.9f), kGroundWood, 15, c);
  Solid(w, "Crate", meshes::Crate(), crates + Vec3(-0.5f, 0.45f, 0.4f), Vec3(0.9f), kGroundWood, -8, c);
  Solid(w, "Crate", meshes::Crate(0.8f), crates + Vec3(0, 1.3f, 0), Vec3(0.8f), kGroundWood, 40, c);
  const Vec3 barrels = level.Ground("Barrels");
  for (int i = 0; i < 3; ++i)
    Solid(w, "Barrel", meshes::Barrel(), barrels + Vec3(0, 0.55f, -1.1f + 1.1f * static_cast<float>(i)),
          meshes::kBarrelSize, kGroundWood, 0, c);
  // A low fence round three sides of the chicken run, open towards the yard.
  const Vec3 run = level.Ground("ChickenRun");
  const MeshPtr panel = meshes::FencePanel();
  for (int i = 0; i < 4; ++i) {
    const float t = -3.0f + 2.0f * static_cast<float>(i);
    Solid(w, "Fence", panel, run + Vec3(t + 1.0f, 0.45f, -4.0f), meshes::kFencePanelSize, kGroundWood, 0, c);
    Solid(w, "Fence", panel, run + Vec3(t + 1.0f, 0.45f, 4.0f), meshes::kFencePanelSize, kGroundWood, 0, c);
    Solid(w, "Fence", panel, run + Vec3(-3.0f, 0.45f, t + 1.0f), meshes::kFencePanelSize, kGroundWood, 90, c);
  }
}

}  // namespace

void BuildProps(LevelContext& level) {
  // The beaten earth of the yard: a thin slab on the flat ground, so steps sound of dirt there.
  SolidBox(level.world, "YardDirt", level.Ground("Yard") + Vec3(0, 0.02f, 2.0f), {22.0f, 0.04f, 14.0f},
           Vec4(0.3f, 0.22f, 0.14f, 1), kGroundDirt, 0, nullptr, Walk::On);
  BuildHouse(level);
  BuildYardClutter(level);
  BuildMarket(level);
}

}  // namespace content
