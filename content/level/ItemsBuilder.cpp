#include "content/level/ItemsBuilder.h"

#include "content/meshes/ItemMeshes.h"
#include "content/sounds/SoundBank.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/scene/Registry.h"
#include "game/ambient/DropSound.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/MoneyModel.h"
#include "game/interaction/PickupSettings.h"
#include "game/kitchen/EggBreaker.h"

namespace content {
using namespace engine;

SceneObject& LooseItem(World& w, const char* name, const MeshPtr& mesh, const Vec3& boxSize, float mass,
                       const Vec3& holdPosition, const Vec3& holdRotation, const Vec3& holdScale) {
  SceneObject& o = w.CreateObject(name);
  o.SetTag("Pickable");
  o.AddComponent<MeshRenderer>(mesh, Material::Make(Vec4(1)));
  o.AddComponent<BoxCollider>().SetSize(boxSize);
  o.AddComponent<RigidBody>().SetMass(mass);
  o.AddComponent<game::DropSound>().dropClip = SoundBank::Get("drop_impact");  // knocks when thrown or dropped
  o.AddComponent<OutlineHighlight>().SetEnabled(false);  // lit by the crosshair only
  auto& pose = o.AddComponent<game::PickupSettings>();
  pose.localPosition = holdPosition;
  pose.localRotation = holdRotation;
  pose.localScale = holdScale;
  return o;
}

namespace {

void RegisterItemTemplates() {
  Templates::Register("Flour", [](World& w) -> SceneObject& {
    static const MeshPtr sack = meshes::FlourSack();  // one mesh for every sack: one draw for them all
    return LooseItem(w, "Flour", sack, {0.32f, 0.42f, 0.2f}, 2.0f, {0, -0.04f, 0}, {-10, 30, 0}, Vec3(0.4f));
  });
  Templates::Register("Egg", [](World& w) -> SceneObject& {
    // Held as it lies: the egg's stretch is its scale.
    const Vec3 stretch(1.0f, 1.3f, 1.0f);
    static const MeshPtr egg = meshes::Egg();  // every hen's egg the same mesh, made once
    SceneObject& o = LooseItem(w, "Egg", egg, Vec3(0.09f, 0.12f, 0.09f), 0.1f, {0.03f, 0.03f, 0}, {0, 0, 0}, stretch);
    o.GetTransform().SetLocalScale(stretch);
    o.GetComponent<MeshRenderer>()->SetMaterial(meshes::SmallItemMaterial());
    // Let go once it has lain a moment, it cracks on whatever it meets.
    game::EggBreaker& shell = o.AddComponent<game::EggBreaker>();
    shell.brokenEggPrefab = "BrokenEgg";
    shell.breakSound = SoundBank::Get("egg_crack");
    return o;
  });
  Templates::Register("Wood", [](World& w) -> SceneObject& {
    static const MeshPtr log = meshes::Log();
    return LooseItem(w, "Wood", log, {0.18f, 0.6f, 0.18f}, 1.5f, {0, 0, 0}, {80, 30, 0}, Vec3(0.6f));
  });
  Templates::Register("Money", [](World& w) -> SceneObject& {
    static const MeshPtr notes = meshes::Banknotes();
    SceneObject& o = w.CreateObject("Money");
    o.AddComponent<MeshRenderer>(notes, meshes::SmallItemMaterial());
    o.AddComponent<BoxCollider>().SetSize({0.16f, 0.05f, 0.08f});
    o.AddComponent<OutlineHighlight>().SetEnabled(false);
    o.AddComponent<game::MoneyModel>();
    return o;
  });
}

void PlaceItems(LevelContext& level) {
  const auto put = [&level](const char* name, const char* place, const Vec3& offset, float yaw = 0.0f) {
    return level.world.Instantiate(name, level.Ground(place) + offset, math::FromEuler({0, yaw, 0}));
  };
  // Eggs in the chicken run, logs on the wood pile (the kitchen's spawner scatters the flour).
  put("Egg", "ChickenRun", {1.0f, 0.15f, -1.0f});
  put("Egg", "ChickenRun", {-1.5f, 0.15f, 1.5f});
  for (int i = 0; i < 3; ++i) {
    const float f = static_cast<float>(i);
    put("Wood", "WoodPile", {0.2f, 0.15f + 0.2f * f, -0.5f + 0.25f * f}, 90);
  }
  // Money lying about: on the porch, in the yard, at the market.
  put("Money", "FarmhouseDoor", {1.5f, 0.16f, 2.0f}, 30);
  put("Money", "Yard", {-2.0f, 0.07f, 6.0f}, -70);
  put("Money", "MarketSquare", {3.0f, 0.1f, -2.0f}, 10);
  // A sack of flour for sale on the first stall's counter, as often as the player can pay for it.
  if (SceneObject* sack = put("Flour", "MarketStall1", {0, 1.22f, 0})) {
    game::BuyableItem& forSale = sack->AddComponent<game::BuyableItem>();
    forSale.price = 50;
    forSale.oneTimePurchase = false;
    if (RigidBody* body = sack->GetComponent<RigidBody>()) body->SetKinematic(true);  // stays on the counter
  }
}

}  // namespace

void BuildItems(LevelContext& level) {
  RegisterItemTemplates();
  PlaceItems(level);
}

}  // namespace content
