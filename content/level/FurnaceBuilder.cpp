/*
 * Builds the furnace and the table with the pide boxes. The furnace is put together from separate
 * colliders that leave its chamber open, a trigger volume at the mouth that carries the furnace
 * controller, and a fire object that gathers all that burns. The controller is given references to
 * the fire, its sound, the countdown, the wood counter and the spark burst. Each box gets a pair
 * of models per slot, one ghostly and one real, kept in two lists with matching indices.
 */
#include "content/level/FurnaceBuilder.h"

#include "content/level/CounterPanel.h"
#include "engine/ui/Label.h"
#include "game/kitchen/IngredientManager.h"
#include "content/level/Solids.h"
#include "content/meshes/FarmMeshes.h"
#include "content/meshes/KitchenMeshes.h"
#include "content/meshes/StationMeshes.h"
#include "content/meshes/Surfaces.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/interaction/PickupSettings.h"
#include "game/kitchen/FurnaceController.h"
#include "game/kitchen/PideBox.h"

namespace content {
using namespace engine;
using F = meshes::FurnaceShape;
using B = meshes::PideBoxShape;

namespace {

// Shared by the embers and the pides in the boxes: a child object at a local position with one
// mesh and one material. It adds no collider, so a solid part has to get its own.
SceneObject& Look(World& w, const char* name, Transform* parent, const Vec3& at, MeshPtr mesh, MaterialPtr material) {
  SceneObject& o = w.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// The fire at one side of the chamber: embers, flames, sparks, smoke from the chimney and a warm light.
SceneObject& BuildFire(World& w, Transform* furnace) {
  SceneObject& fire = w.CreateObject("Fire", furnace);
  fire.GetTransform().SetLocalPosition(meshes::kFireInFurnace);
  // The burning logs are solid: a dough thrown onto them slides off beside the fire.
  SceneObject& embers = Look(w, "Embers", &fire.GetTransform(), Vec3(0), meshes::Embers(), meshes::Glow({1.0f, 0.4f, 0.1f}));
  BoxCollider& logs = embers.AddComponent<BoxCollider>();
  logs.SetSize(meshes::kEmbersSize);
  // Raised by half its height, so that the box stands on the fire's origin and isn't sunk halfway
  // below it.
  logs.SetCentre({0, meshes::kEmbersSize.y * 0.5f, 0});
  ParticleEffect& flames = fire.AddComponent<ParticleEffect>(ParticleEffect::Kind::Fire);
  flames.loop = true;
  flames.playOnCreate = true;
  flames.ratePerSecond = 40;
  flames.shapeRadius = 0.11f;
  flames.startSize = {0.12f, 0.22f};
  flames.startLifetime = {0.4f, 0.8f};
  SceneObject& sparks = w.CreateObject("Sparks", &fire.GetTransform());
  ParticleEffect& s = sparks.AddComponent<ParticleEffect>(ParticleEffect::Kind::Sparks);
  s.loop = true;
  s.playOnCreate = true;
  s.ratePerSecond = 6;
  SceneObject& chimney = w.CreateObject("ChimneySmoke", &fire.GetTransform());
  // The chimney's place is known from the furnace's origin but the smoke is a child of the fire,
  // so the fire's own offset is taken off again. Moving the fire therefore leaves the smoke at (0,
  // 2.05, -0.6) in the furnace.
  chimney.GetTransform().SetLocalPosition(Vec3(0, 2.05f, -0.6f) - meshes::kFireInFurnace);  // over the chimney
  ParticleEffect& smoke = chimney.AddComponent<ParticleEffect>(ParticleEffect::Kind::Smoke);
  smoke.loop = true;
  smoke.playOnCreate = true;
  smoke.ratePerSecond = 5;
  smoke.startSize = {0.25f, 0.4f};
  smoke.startColour = Vec4(0.45f, 0.43f, 0.42f, 0.6f);
  Light& glow = fire.AddComponent<Light>(Light::Type::Point);
  glow.colour = Vec3(1.0f, 0.55f, 0.25f);
  glow.intensity = 2.2f;
  glow.range = 8.0f;
  return fire;
}

void BuildFurnaceItself(LevelContext& level, Transform* yard) {
  World& w = level.world;
  const LevelPlace& place = LevelMap::Get("Furnace");
  // The box is centred on the ground, so twice the hearth's height puts its top exactly at the
  // hearth and its lower half underground.
  SceneObject& furnace = Solid(w, "Furnace", meshes::Furnace(), level.Ground(place.at), {F::kWidth, 2 * F::kHearthHeight, 1.9f},
                               kGroundStone, place.yaw, yard);
  // Only moves the box 5 cm forward. The height must stay 0, or its top would no longer be level
  // with the hearth.
  furnace.GetComponent<BoxCollider>()->SetCentre({0, 0, 0.05f});
  SceneObject& dome = w.CreateObject("FurnaceDome", &furnace.GetTransform());
  BoxCollider& domeBox = dome.AddComponent<BoxCollider>();
  domeBox.SetSize({1.5f, 1.3f, 0.9f});
  // Half of 1.3 is 0.65, so the dome's box rests on the hearth. In depth it runs from z = -0.8 to
  // 0.1.
  domeBox.SetCentre({0, F::kHearthHeight + 0.65f, -0.35f});
  // The vault before it, round the open chamber: its two side walls and its roof, so what is thrown
  // in stays in the chamber or bounces off the stones round the mouth.
  const float vaultDepth = F::kMouthZ + 0.08f - F::kChamberBack, vaultZ = F::kChamberBack + vaultDepth * 0.5f;
  const float roofUnder = F::kSpring + 0.3f;  // the arched roof, where it is 0.15 m either side of the middle
  const float sideHeight = F::kVaultTop - F::kHearthHeight, sideWidth = F::kVaultHalfWidth - F::kMouthHalfWidth;
  // The side walls fill the width between the mouth's edge and the vault's edge, from the hearth
  // to the vault's top. The roof spans the mouth between them, from `roofUnder` up, so the three
  // boxes meet without gaps and leave the chamber hollow. One solid box here would keep dough and
  // wood out.
  const struct {
    Vec3 size, centre;
  } vault[] = {
      {{sideWidth, sideHeight, vaultDepth}, {-(F::kMouthHalfWidth + sideWidth * 0.5f), F::kHearthHeight + sideHeight * 0.5f, vaultZ}},
      {{sideWidth, sideHeight, vaultDepth}, {F::kMouthHalfWidth + sideWidth * 0.5f, F::kHearthHeight + sideHeight * 0.5f, vaultZ}},
      {{2 * F::kMouthHalfWidth, F::kVaultTop - roofUnder, vaultDepth}, {0, (F::kVaultTop + roofUnder) * 0.5f, vaultZ}},
  };
  for (const auto& part : vault) {
    BoxCollider& stone = w.CreateObject("FurnaceVault", &furnace.GetTransform()).AddComponent<BoxCollider>();
    stone.SetSize(part.size);
    stone.SetCentre(part.centre);
  }
  // The volume wood and dough are dropped into: the mouth, the ledge and the ground just before it.
  SceneObject& mouth = w.CreateObject("FurnaceMouth", &furnace.GetTransform());
  // Otherwise this unseen volume would stand in the way of rays aimed at the furnace or at things
  // lying in its mouth.
  mouth.SetLayer(Layers::NameToLayer(PhysicsWorld::kIgnoreRaycastLayer));
  BoxCollider& volume = mouth.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize({F::kWidth + 0.4f, 1.7f, 1.3f});
  // Reaches from the ground to 1.7 m, and in depth from 0.95 m behind the ledge's front to 0.35 m
  // before it.
  volume.SetCentre({0, 0.85f, F::kLedgeFront - 0.3f});
  game::FurnaceController& oven = mouth.AddComponent<game::FurnaceController>();
  SceneObject& fire = BuildFire(w, &furnace.GetTransform());
  oven.fireEffectObject = Ref<SceneObject>(&fire);
  AudioSource& roar = fire.AddComponent<AudioSource>();
  roar.clip = SoundBank::Get("fire_crackle_loop");
  roar.loop = true;
  roar.spatialBlend = 1.0f;
  roar.maxDistance = 14.0f;
  oven.fireAudio = Ref<AudioSource>(&roar);
  // Flames, sparks, smoke, light and roar are all on this object or under it, so its active state
  // is the one switch for the lot. The furnace starts unlit.
  fire.SetActive(false);
  // Stands 0.45 m higher than the wood counter. The boards are only about 0.22 and 0.18 m tall, so
  // they don't overlap.
  oven.timeText = Ref<Label>(&BuildFloatingLabel(w, "BurnTime", &furnace.GetTransform(), {0, 2.45f, 0.3f}, 64));
  oven.ingredientManager =
      Ref<game::IngredientManager>(&BuildCounterPanel(w, &furnace.GetTransform(), {0.0f, 2.0f, 0.6f}, {{"Wood", 3}}));
  oven.addWoodSound = SoundBank::Get("wood_thud");
  oven.furnaceStartSound = SoundBank::Get("furnace_start");
  // Hung on the furnace and not on the fire, because wood is added while the fire is still
  // inactive and a burst under it would not show. Unlike the fire's sparks it is not set to loop
  // or to start by itself.
  SceneObject& puff = w.CreateObject("WoodPuff", &furnace.GetTransform());
  puff.GetTransform().SetLocalPosition({0, F::kHearthHeight + 0.1f, F::kMouthZ});
  ParticleEffect& sparks = puff.AddComponent<ParticleEffect>(ParticleEffect::Kind::Sparks);
  sparks.duration = 0.3f;
  sparks.burstCount = 25;
  oven.woodAddParticle = Ref<ParticleEffect>(&sparks);
}

// An empty pide box: placeholders show where a carried pide would go, pide models fill in.
SceneObject& BuildPideBox(World& w, const Vec3& at, float yaw) {
  // Name and tag come from PideBox's own constants, so code that looks for boxes by either agrees
  // with what is built here.
  SceneObject& box = w.CreateObject(game::PideBox::kBoxName);
  box.GetTransform().SetPositionAndRotation(at, math::FromEuler({0, yaw, 0}));
  box.SetTag(game::PideBox::kBoxTag);
  box.AddComponent<MeshRenderer>(meshes::PideBoxShell(), Material::Make(Vec4(1)));
  BoxCollider& c = box.AddComponent<BoxCollider>();
  c.SetSize({B::kWidth, B::kWallHeight + 0.02f, B::kDepth});
  // The collider is 2 cm taller than the walls, and half its height up, so its underside is at the
  // box's origin.
  c.SetCentre({0, (B::kWallHeight + 0.02f) * 0.5f, 0});
  box.AddComponent<RigidBody>().SetMass(1.0f);
  box.AddComponent<OutlineHighlight>().SetEnabled(false);
  auto& pose = box.AddComponent<game::PickupSettings>();
  pose.localPosition = {0.05f, -0.1f, 0.15f};
  pose.localScale = Vec3(0.6f);
  game::PideBox& slots = box.AddComponent<game::PideBox>();
  // One material shared by the ghosts of a box, so a change to it shows on all of them. The real
  // pides below each get a material of their own and can change one by one.
  MaterialPtr ghost = Material::Make(Vec4(1.0f, 0.95f, 0.6f, 0.35f));
  ghost->transparent = true;
  ghost->emissive = Vec3(0.25f, 0.2f, 0.05f);
  // Both lists grow together: entry i of each is at B::Slot(i), so a ghost and its pide lie in
  // exactly the same place.
  for (int i = 0; i < B::kSlots; ++i) {
    slots.ghostPideSlots.emplace_back(&Look(w, "GhostPide", &box.GetTransform(), B::Slot(i), meshes::Pide(), ghost));
    slots.realPideSlots.emplace_back(&Look(w, "BoxedPide", &box.GetTransform(), B::Slot(i), meshes::Pide(), Material::Make(Vec4(1))));
  }
  slots.audioSource = Ref<AudioSource>(&box.AddComponent<AudioSource>());
  slots.audioSource->spatialBlend = 1.0f;
  slots.pideAddedSound = SoundBank::Get("box_pide_added");
  return box;
}

void BuildBoxTable(LevelContext& level, Transform* yard) {
  World& w = level.world;
  const LevelPlace& place = LevelMap::Get("BoxTable");
  const Vec3 at = level.Ground(place.at);
  // Twice the table's height for the same reason as the furnace's box: centred on the ground, it
  // ends at the table top.
  Solid(w, "BoxTable", meshes::Table({1.3f, 0.7f}, Vec4(0.45f, 0.3f, 0.17f, 1)), at, {1.3f, 2 * meshes::kTableHeight, 0.7f},
        kGroundWood, place.yaw, yard);
  const Quat turn = math::FromEuler({0, place.yaw, 0});
  // The offset is turned with the table, so the boxes stay 0.32 m either side of its middle at any
  // yaw, each a quarter turn from it. They start 1 cm above the top, so that the bodies settle
  // onto it and don't begin inside it. Having no parent, they are free of the yard's transform.
  for (float x : {-0.32f, 0.32f}) BuildPideBox(w, at + turn * Vec3(x, meshes::kTableHeight + 0.01f, 0), place.yaw + 90);
}

}  // namespace

void BuildFurnace(LevelContext& level) {
  SceneObject& yard = level.world.CreateObject("FurnaceYard");
  BuildFurnaceItself(level, &yard.GetTransform());
  BuildBoxTable(level, &yard.GetTransform());
}

}  // namespace content
