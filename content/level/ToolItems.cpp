#include "content/level/ToolItems.h"

#include "content/level/ItemsBuilder.h"
#include "content/meshes/ItemMeshes.h"
#include "content/meshes/PartMeshes.h"
#include "content/meshes/ToolMeshes.h"
#include "content/meshes/ToolModels.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"

namespace content {
using namespace engine;

namespace {

struct PartLook {
  const char* name;
  MeshPtr (*mesh)();
  Vec3 box;  // the collider, standing on the ground like the mesh
  float mass;
  Vec3 holdRotation;
};

const PartLook kParts[] = {
    {"Metal Things", meshes::MetalThings, {0.3f, 0.14f, 0.24f}, 1.2f, {10, 30, 0}},
    {"Wire Spool", meshes::WireSpool, {0.2f, 0.24f, 0.24f}, 0.8f, {0, 60, 0}},
    {"Battery Pack", meshes::BatteryPack, {0.22f, 0.12f, 0.28f}, 1.0f, {-10, 40, 0}},
    // Its collider twice the card's thickness: one as thin as the card slipped through the ground.
    {"Electronic Card", meshes::ElectronicCard, {0.26f, 0.1f, 0.18f}, 0.2f, {-50, 20, 0}},
};

// A loose item whose mesh stands on y = 0: its collider is lifted to match.
SceneObject& Standing(SceneObject& item, float height) {
  if (BoxCollider* box = item.GetComponent<BoxCollider>()) box->SetCentre({0, height * 0.5f, 0});
  return item;
}

}  // namespace

void RegisterToolItemTemplates() {
  for (const PartLook& part : kParts) {
    Templates::Register(part.name, [&part](World& w) -> SceneObject& {
      SceneObject& o = Standing(LooseItem(w, part.name, part.mesh(), part.box, part.mass, {0, -0.02f, 0}, part.holdRotation, Vec3(1)),
                                part.box.y);
      // Small parts glow a little of their own, so that they can be found in the dark.
      o.GetComponent<MeshRenderer>()->SetMaterial(meshes::SmallItemMaterial());
      return o;
    });
  }
  Templates::Register(kDetectorTemplate, [](World& w) -> SceneObject& {
    // Held low on the left with the coil out in front and the screen turned up to the eye.
    SceneObject& o = Standing(LooseItem(w, kDetectorTemplate, meshes::MetalDetector(), {0.3f, 0.25f, 0.9f}, 2.0f,
                                        {0.05f, -0.28f, 0.3f}, {10, 10, 0}, Vec3(0.6f)),
                              0.25f);  // low: a foot steps over it where it lies
    meshes::AddDetectorScreen(w, &o.GetTransform());
    return o;
  });
  Templates::Register(kStatueTemplate, [](World& w) -> SceneObject& {
    SceneObject& o = Standing(LooseItem(w, kStatueTemplate, meshes::GoldenStatue(), {0.18f, 0.36f, 0.14f}, 3.0f, {0.05f, -0.05f, 0},
                                        {0, 200, 0}, Vec3(1)),
                              0.36f);  // inside the chest under its lid
    o.GetComponent<MeshRenderer>()->SetMaterial(meshes::GoldMaterial());
    meshes::AddGlints(w, &o.GetTransform());
    return o;
  });
}

}  // namespace content
