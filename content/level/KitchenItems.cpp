#include "content/level/KitchenItems.h"

#include "content/level/ItemsBuilder.h"
#include "content/meshes/ItemMeshes.h"
#include "content/meshes/KitchenMeshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Registry.h"

namespace content {
using namespace engine;

namespace {

constexpr float kSmokeLife = 6.0f;  // seconds before a puff's object goes

SceneObject& Smoke(World& w, const char* name, int count, float size, const Vec4& colour) {
  SceneObject& o = w.CreateObject(name);
  ParticleEffect& puff = o.AddComponent<ParticleEffect>(ParticleEffect::Kind::Smoke);
  puff.playOnCreate = true;
  puff.duration = 1.0f;
  puff.burstCount = count;
  puff.ratePerSecond = 12.0f;
  puff.startSize = {size, size * 1.6f};
  puff.startLifetime = {1.5f, 2.5f};
  puff.startSpeed = {0.3f, 0.8f};
  puff.spreadAngle = 50.0f;
  puff.shapeRadius = 0.15f;
  puff.startColour = colour;
  puff.endColour = Vec4(Vec3(colour), 0);
  w.Destroy(o, kSmokeLife);
  return o;
}

}  // namespace

void RegisterKitchenItemTemplates() {
  // Made once, here rather than at the first egg that cracks, which falls in the middle of play:
  // every broken egg shares it.
  static const MeshPtr splash = meshes::BrokenEgg();
  Templates::Register("BrokenEgg", [](World& w) -> SceneObject& {
    // The box reaches higher than the flat splash: one as thin as the splash sank through the
    // terrain when it landed from a fall of a few centimetres.
    SceneObject& o = LooseItem(w, "BrokenEgg", splash, {0.16f, 0.08f, 0.14f}, 0.1f, {0, 0, 0}, {-30, 0, 0}, Vec3(0.9f));
    o.GetComponent<BoxCollider>()->SetCentre({0, 0.02f, 0});
    o.GetComponent<MeshRenderer>()->SetMaterial(meshes::SmallItemMaterial());
    return o;
  });
  Templates::Register("Whisk", [](World& w) -> SceneObject& {
    static const MeshPtr whisk = meshes::Whisk();
    SceneObject& o = LooseItem(w, "Whisk", whisk, {0.1f, 0.32f, 0.1f}, 0.3f, {0, -0.1f, 0}, {-20, 0, 10}, Vec3(0.9f));
    o.GetComponent<BoxCollider>()->SetCentre({0, 0.16f, 0});
    o.GetComponent<MeshRenderer>()->SetMaterial(meshes::SmallItemMaterial());
    return o;
  });
  Templates::Register("Roller", [](World& w) -> SceneObject& {
    static const MeshPtr pin = meshes::RollingPin();
    SceneObject& o = LooseItem(w, "Roller", pin, {0.09f, 0.09f, 0.58f}, 0.6f, {0, 0, 0}, {0, 60, 0}, Vec3(0.7f));
    o.GetComponent<BoxCollider>()->SetCentre({0, 0.04f, 0});
    return o;
  });
  Templates::Register("Pide", [](World& w) -> SceneObject& {
    static const MeshPtr pide = meshes::Pide();
    SceneObject& o = LooseItem(w, "Pide", pide, {0.22f, 0.07f, 0.5f}, 0.4f, {0, 0, 0}, {-15, 50, 0}, Vec3(0.6f));
    o.GetComponent<BoxCollider>()->SetCentre({0, 0.03f, 0});
    return o;
  });
  Templates::Register("BakeSmoke", [](World& w) -> SceneObject& {
    return Smoke(w, "BakeSmoke", 14, 0.2f, Vec4(0.75f, 0.72f, 0.68f, 0.7f));
  });
  Templates::Register("DeliverySmoke", [](World& w) -> SceneObject& {
    return Smoke(w, "DeliverySmoke", 20, 0.3f, Vec4(0.85f, 0.85f, 0.85f, 0.8f));
  });
}

}  // namespace content
