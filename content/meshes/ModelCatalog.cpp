/*
 * Lists the displayable models as pairs of a name and a build function. Models that are a single
 * mesh go through the OneMesh template, which makes, lifts and paints the mesh; the rest use a
 * builder of their own or a thin wrapper with the signature the table needs. Nothing is built
 * until a caller invokes an entry's function with a world, and each such call creates new objects
 * there.
 */
#include "content/meshes/ModelCatalog.h"

#include "content/meshes/HandMeshes.h"
#include "content/meshes/BystanderModel.h"
#include "content/meshes/FarmMeshes.h"
#include "content/meshes/FarmerModel.h"
#include "content/meshes/HouseholdModels.h"
#include "content/meshes/HayBaleMesh.h"
#include "content/meshes/ItemMeshes.h"
#include "content/meshes/KitchenModels.h"
#include "content/meshes/MonsterModel.h"
#include "content/meshes/ShelterModel.h"
#include "content/meshes/ToolModels.h"
#include "content/meshes/TreeMeshes.h"
#include "content/meshes/WardrobeModel.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {
using namespace engine;

// A model that is one mesh, lifted so that it stands on the ground.
SceneObject& Standing(World& world, MeshPtr mesh, float lift, MaterialPtr material) {
  SceneObject& o = world.CreateObject("Model");
  SceneObject& look = world.CreateObject("Mesh", &o.GetTransform());
  // The lift goes on the child, so the root stays at ground level and can be placed without
  // knowing the mesh's height.
  look.GetTransform().SetLocalPosition({0, lift, 0});
  look.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// The default paint: white, so the mesh's vertex colours show unchanged.
MaterialPtr Plain() { return Material::Make(Vec4(1)); }

// The lift is in millimetres: not every compiler we build with takes a float template argument.
template <MeshPtr (*Make)(), int kLiftMm = 0, MaterialPtr (*Paint)() = Plain>
SceneObject& OneMesh(World& world) {
  // A mesh centred on its origin needs half its height as lift: the flour sack is 0.42 tall, so
  // 210 becomes 0.21. Meshes already built up from y = 0 keep the default of 0. Since everything
  // is a template argument, each instance is a plain function whose address fits
  // ModelEntry::build.
  return Standing(world, Make(), static_cast<float>(kLiftMm) / 1000.0f, Paint());
}

// Scaling the root stretches the child's lift as well as the mesh: 0.06 becomes 0.078, while the
// half-height grows from 0.045 to 0.0585.
SceneObject& Egg(World& world) {
  SceneObject& o = OneMesh<meshes::Egg, 60, meshes::SmallItemMaterial>(world);
  o.GetTransform().SetLocalScale({1.0f, 1.3f, 1.0f});
  return o;
}

// The hand as the player sees it, raised so that the fingers under the torch clear the ground.
SceneObject& Hand(World& world) {
  // The empty root keeps the origin on the ground; the raise is applied to the hand beneath it.
  SceneObject& o = world.CreateObject("Model");
  meshes::BuildHandWithFlashlight(world, &o.GetTransform()).GetTransform().SetLocalPosition({0, 0.06f, 0});
  return o;
}

// OneMesh needs a function of exactly the type `MeshPtr (*)()`. Default arguments do not carry
// over into a function pointer, so wrappers such as these supply the bare signature.
MeshPtr Crate() { return meshes::Crate(); }
MeshPtr MarketStall() { return meshes::MarketStall(); }

SceneObject& LampPost(World& world) { return meshes::BuildLampPost(world); }
SceneObject& Farmer(World& world) { return meshes::BuildFarmer(world); }

SceneObject& Lantern(World& world) {
  // Calls Standing directly because the glow takes colours, while a Paint function takes no
  // arguments.
  return Standing(world, meshes::Lantern(), 0.085f, meshes::Glow({1.0f, 0.65f, 0.3f}, Vec4(1.0f, 0.8f, 0.45f, 1)));
}

// One line a model; the gallery lays them out in this order.
const ModelEntry kModels[] = {
    {"Flour sack", OneMesh<meshes::FlourSack, 210>},
    {"Egg", Egg},
    {"Log", OneMesh<meshes::Log, 300>},
    {"Banknotes", OneMesh<meshes::Banknotes, 25, meshes::SmallItemMaterial>},
    {"Hand with flashlight", Hand},
    {"Pine tree", OneMesh<meshes::PineTree>},
    {"Broad tree", OneMesh<meshes::BroadTree>},
    {"Farmhouse", OneMesh<meshes::Farmhouse>},
    {"Market stall", OneMesh<MarketStall>},
    {"Lamp post", LampPost},
    {"Crate", OneMesh<Crate, 450>},
    {"Barrel", OneMesh<meshes::Barrel, 550>},
    {"Fence panel", OneMesh<meshes::FencePanel, 450>},
    {"Farmer", Farmer},
    {"Lantern", Lantern},
    {"Market bystander", meshes::BuildBystander},
    {"Radio", meshes::BuildRadio},
    {"Television", meshes::BuildTelevision},
    {"Broken egg", meshes::BrokenEggModel},
    {"Whisk", meshes::WhiskModel},
    {"Rolling pin", meshes::RollingPinModel},
    {"Bowl with dough", meshes::BowlWithDoughModel},
    {"Dough", meshes::DoughModel},
    {"Rolled dough", meshes::RolledDoughModel},
    {"Pide", meshes::PideModel},
    {"Pide box", meshes::PideBoxModel},
    {"Furnace", meshes::FurnaceModel},
    {"Chicken", meshes::ChickenModel},
    {"Delivery truck", meshes::TruckModel},
    {"Tool stand", meshes::ToolStandModel},
    {"Kitchen shelf", meshes::KitchenShelfModel},
    {"Bazu Bazu", meshes::BuildMonsterModel},
    {"Hay bale", OneMesh<meshes::HayBale, 275>},
    {"Wardrobe", meshes::BuildWardrobe},
    {"Truck stop shelter", meshes::BuildShelter},
    {"Metal things", meshes::MetalThingsModel},
    {"Wire spool", meshes::WireSpoolModel},
    {"Battery pack", meshes::BatteryPackModel},
    {"Electronic card", meshes::ElectronicCardModel},
    {"Assembly station", meshes::AssemblyBenchModel},
    {"Assembled detector", meshes::AssembledDetectorModel},
    {"Metal detector", meshes::MetalDetectorModel},
    {"Treasure chest", meshes::ClosedChestModel},
    {"Open chest", meshes::OpenChestModel},
    {"Golden statue", meshes::GoldenStatueModel},
    {"Treasure marker", meshes::TreasureMarkerModel},
    {"Shovel", meshes::ShovelModel},
    {"Revolver", meshes::RevolverModel},
    {"Ammo box", meshes::AmmoBoxModel},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and the caller owns nothing.
std::span<const ModelEntry> AllModels() { return kModels; }

}  // namespace content
