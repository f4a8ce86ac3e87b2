/*
 * Turns kitchen meshes into scene objects for display. One creates a root called "Model" and
 * passes it to With, which hangs the mesh on a child part; further With calls add more parts to
 * the same root. The root keeps its own transform free for whoever places the model, while offsets
 * and tilts go on the children. The furnace also gets a looping fire and a point light, and the
 * chicken and truck come from their own builders.
 */
#include "content/meshes/KitchenModels.h"

#include "content/meshes/ChickenModel.h"
#include "content/meshes/FarmMeshes.h"
#include "content/meshes/ItemMeshes.h"
#include "content/meshes/KitchenMeshes.h"
#include "content/meshes/StationMeshes.h"
#include "content/meshes/TruckModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace content::meshes {
using namespace engine;

namespace {
// Returns the owner `o`, not the new part, so the result can be returned directly as the finished
// model.
SceneObject& With(World& w, SceneObject& o, const Vec3& at, MeshPtr mesh, MaterialPtr material = nullptr) {
  SceneObject& part = w.CreateObject("Part", &o.GetTransform());
  part.GetTransform().SetLocalPosition(at);
  // Without a material the part gets a new white one, which lets the vertex colours show.
  part.AddComponent<MeshRenderer>(std::move(mesh), material ? std::move(material) : Material::Make(Vec4(1)));
  return o;
}
SceneObject& One(World& w, MeshPtr mesh, MaterialPtr material = nullptr) {
  return With(w, w.CreateObject("Model"), Vec3(0), std::move(mesh), std::move(material));
}
}  // namespace

// The splash is flat: on its stand it leans towards the viewer (on -z), so it reads from afar too.
SceneObject& BrokenEggModel(World& w) {
  SceneObject& o = One(w, BrokenEgg(), SmallItemMaterial());
  // Child 0 is the part that One has just added; tilting it leaves the root upright.
  Transform* splash = o.GetTransform().Child(0);
  splash->SetLocalPosition({0, 0.08f, 0});
  splash->SetLocalEulerAngles({-55, 0, 0});
  return o;
}
SceneObject& WhiskModel(World& w) { return One(w, Whisk(), SmallItemMaterial()); }
SceneObject& RollingPinModel(World& w) { return One(w, RollingPin()); }
SceneObject& DoughModel(World& w) { return One(w, DoughBall()); }
SceneObject& RolledDoughModel(World& w) { return One(w, RolledDough()); }
SceneObject& PideModel(World& w) { return One(w, Pide()); }
SceneObject& ToolStandModel(World& w) { return One(w, ToolStand()); }
SceneObject& KitchenShelfModel(World& w) { return One(w, KitchenShelf()); }

SceneObject& BowlWithDoughModel(World& w) {
  SceneObject& o = One(w, Bowl());
  // The dough's base sits 3 cm below the rim, at 0.12, and its top reaches about 0.23, so it shows
  // well above the bowl.
  return With(w, o, {0, kBowlHeight - 0.03f, 0}, DoughBall());
}

SceneObject& PideBoxModel(World& w) {
  SceneObject& o = One(w, PideBoxShell());
  return With(w, o, PideBoxShape::Slot(0), Pide());
}

SceneObject& FurnaceModel(World& w) {
  SceneObject& o = One(w, Furnace());
  // Embers, flames and light share this point, just above the hearth and 0.25 behind the mouth, so
  // they stay together if the furnace's shape changes.
  const Vec3 mouth(0, FurnaceShape::kHearthHeight + 0.02f, FurnaceShape::kMouthZ - 0.25f);
  With(w, o, mouth, Embers(), Glow({1.0f, 0.4f, 0.1f}));
  SceneObject& fire = w.CreateObject("Fire", &o.GetTransform());
  fire.GetTransform().SetLocalPosition(mouth);
  ParticleEffect& flames = fire.AddComponent<ParticleEffect>(ParticleEffect::Kind::Fire);
  flames.loop = true;
  flames.playOnCreate = true;
  flames.ratePerSecond = 40;
  flames.shapeRadius = 0.2f;
  Light& glow = fire.AddComponent<Light>(Light::Type::Point);
  glow.colour = Vec3(1.0f, 0.55f, 0.25f);
  glow.intensity = 2.2f;
  glow.range = 8.0f;
  return o;
}

SceneObject& ChickenModel(World& w) { return BuildChicken(w); }
SceneObject& TruckModel(World& w) { return BuildTruck(w); }

}  // namespace content::meshes
