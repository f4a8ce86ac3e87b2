/*
 * Builds scene objects from the tool, treasure and bench meshes, as drawn parts parented under one
 * root. Plain hangs a mesh in a child called Look, and several model functions find that child by
 * name to attach a screen, rounds or glints in the mesh's own space. The Add and Build functions
 * hang their parts on a parent the caller gives; the Model functions make their own root and reuse
 * them.
 */
#include "content/meshes/ToolModels.h"

#include <string>

#include "content/meshes/PartMeshes.h"
#include "content/meshes/ToolMeshes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace content::meshes {
using namespace engine;

namespace {

// Creates one drawn child of `parent`; `at` and `euler`, in degrees, are local to that parent.
SceneObject& Part(World& w, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material, const Vec3& at = Vec3(0),
                  const Vec3& euler = Vec3(0)) {
  SceneObject& o = w.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalRotation(math::FromEuler(euler));
  // A null material is replaced by a white one made for this part alone, so changing it later does
  // not touch other parts.
  o.AddComponent<MeshRenderer>(std::move(mesh), material ? std::move(material) : Material::Make(Vec4(1)));
  return o;
}

SceneObject& Model(World& w) { return w.CreateObject("Model"); }
// The root itself stays bare and the mesh sits in Look with no offset. The name must match the
// Find("Look") calls below.
SceneObject& Plain(World& w, MeshPtr mesh, MaterialPtr material = nullptr) {
  SceneObject& o = Model(w);
  Part(w, "Look", &o.GetTransform(), std::move(mesh), std::move(material));
  return o;
}

}  // namespace

// Brass catches the torch and glows a little, so the loaded chambers read in the dark.
MaterialPtr GlowingBrass() {
  MaterialPtr m = Material::Make(Vec4(1));
  m->emissive = Vec3(0.25f, 0.18f, 0.05f);
  return m;
}

// Puts a round in each chamber and an empty object at the barrel's end. `revolver` must have the
// revolver mesh's own space, as the positions come from RevolverShape. Entry i of bullets is
// chamber i, but names count from one: bullets[0] is Bullet1, in the top chamber.
RevolverParts AddRevolverParts(World& w, Transform* revolver) {
  using R = RevolverShape;
  RevolverParts parts{{}, nullptr};
  // The rounds share one mesh and one material, so a change to the brass shows on all of them.
  const MeshPtr round = Bullet();
  const MaterialPtr brass = GlowingBrass();
  // Each round is set back 0.006 so its base shows: the cylinder ends 0.035 behind its centre,
  // while the round's rim reaches 0.045 behind it. The temporary name string lives until the
  // push_back ends, long enough for the c_str() passed to Part.
  for (int i = 0; i < R::kChambers; ++i)
    parts.bullets.push_back(&Part(w, ("Bullet" + std::to_string(i + 1)).c_str(), revolver, round, brass,
                                  R::Chamber(i) + Vec3(0, 0, -0.006f)));
  parts.muzzle = &w.CreateObject("Muzzle", revolver);
  // The barrel is 0.2 long and centred 0.13 ahead of the cylinder, so it ends at 0.23; the muzzle
  // point lies 0.01 beyond that, on the barrel's axis.
  parts.muzzle->GetTransform().SetLocalPosition(R::kCylinderAt + Vec3(0, 0.022f, 0.24f));
  return parts;
}

// Coins and lid are children of the body, so moving the returned root carries the whole chest.
ChestLook BuildChestLook(World& w, Transform* parent) {
  using C = ChestShape;
  SceneObject& body = Part(w, "ChestLook", parent, ChestBody(), nullptr);
  Part(w, "Coins", &body.GetTransform(), GoldCoins(), GoldMaterial(), {0, 0.03f, 0});
  // The lid's origin is put on the back edge, at the height where the lid begins, so turning it
  // about x swings it like a hinge.
  SceneObject& lid = Part(w, "Lid", &body.GetTransform(), ChestLid(), nullptr, {0, C::kHeight - C::kLidHeight, -C::kDepth * 0.5f});
  return {&body, &lid};
}

// The screen mesh is already modelled in place on the control box, so it needs no offset, but
// `detector` must share the detector mesh's space.
SceneObject& AddDetectorScreen(World& w, Transform* detector) {
  MaterialPtr glow = Material::Make(Vec4(1));
  glow->emissive = Vec3(0.2f, 0.75f, 0.3f);
  return Part(w, "Screen", detector, DetectorScreen(), glow);
}

SceneObject& AddGlints(World& w, Transform* statue) {
  // Now and then a golden spark winks on it.
  SceneObject& glints = w.CreateObject("Glints", statue);
  glints.GetTransform().SetLocalPosition({0, 0.2f, 0});
  ParticleEffect& p = glints.AddComponent<ParticleEffect>(ParticleEffect::Kind::Sparks);
  p.loop = true;
  p.playOnCreate = true;
  // Five sparks a second, each living 0.2 to 0.45 seconds, leave only one or two alight at a time.
  p.ratePerSecond = 5;
  p.shapeRadius = 0.14f;
  p.startSpeed = {0.0f, 0.05f};
  p.startLifetime = {0.2f, 0.45f};
  p.startSize = {0.03f, 0.06f};
  p.endSizeFactor = 0.2f;
  // Without gravity and with almost no speed the sparks stay by the statue, shrinking and fading
  // out through the end colour's zero alpha.
  p.gravity = Vec3(0);
  p.startColour = Vec4(1.0f, 0.95f, 0.6f, 1);
  p.endColour = Vec4(1.0f, 0.8f, 0.3f, 0);
  return glints;
}

SceneObject& BuildMarkerLook(World& w, Transform* parent) {
  // Unlit and see-through: a glow that stands in the dark over the spot, even above a dug pit.
  MaterialPtr light = Material::Make(Vec4(1.0f, 0.75f, 0.25f, 0.45f));
  light->unlit = true;
  light->transparent = true;
  light->doubleSided = true;
  return Part(w, "MarkerLook", parent, MarkerBeam(), light);
}

SceneObject& MetalThingsModel(World& w) { return Plain(w, MetalThings()); }
SceneObject& WireSpoolModel(World& w) { return Plain(w, WireSpool()); }
SceneObject& BatteryPackModel(World& w) { return Plain(w, BatteryPack()); }
SceneObject& ElectronicCardModel(World& w) { return Plain(w, ElectronicCard()); }
SceneObject& ShovelModel(World& w) { return Plain(w, Shovel()); }
SceneObject& AmmoBoxModel(World& w) { return Plain(w, AmmoBox()); }

SceneObject& AssemblyBenchModel(World& w) {
  SceneObject& o = Plain(w, Workbench());
  Transform* t = &o.GetTransform();
  // The parts rest on the bench top, so their heights follow kBenchHeight.
  Part(w, "Metal", t, MetalThings(), nullptr, {-0.4f, kBenchHeight, 0.1f});
  Part(w, "Spool", t, WireSpool(), nullptr, {-0.05f, kBenchHeight, 0.05f});
  Part(w, "Battery", t, BatteryPack(), nullptr, {0.25f, kBenchHeight, 0.1f}, {0, 30, 0});
  Part(w, "Card", t, ElectronicCard(), nullptr, {0.3f, kBenchHeight, -0.2f}, {0, -20, 0});
  return o;
}

SceneObject& MetalDetectorModel(World& w) {
  SceneObject& o = Plain(w, MetalDetector());
  AddDetectorScreen(w, o.GetTransform().Find("Look"));
  return o;
}

SceneObject& AssembledDetectorModel(World& w) {
  SceneObject& o = Plain(w, Workbench());
  SceneObject& detector = MetalDetectorModel(w);
  // MetalDetectorModel makes its own root, so it is moved under the bench first; the position and
  // angles set afterwards are then local to the bench.
  detector.GetTransform().SetParent(&o.GetTransform(), false);
  detector.GetTransform().SetLocalPosition({0, kBenchHeight, 0.05f});
  // The quarter turn lays the detector's length, modelled along z, along the bench's x.
  detector.GetTransform().SetLocalEulerAngles({0, 90, 0});
  return o;
}

SceneObject& ClosedChestModel(World& w) {
  SceneObject& o = Model(w);
  BuildChestLook(w, &o.GetTransform());
  return o;
}

SceneObject& GoldenStatueModel(World& w) {
  SceneObject& o = Plain(w, GoldenStatue(), GoldMaterial());
  AddGlints(w, o.GetTransform().Find("Look"));
  return o;
}

SceneObject& OpenChestModel(World& w) {
  SceneObject& o = Model(w);
  const ChestLook chest = BuildChestLook(w, &o.GetTransform());
  // Only the lid turns; the chest body and the coins keep their places.
  chest.lid->GetTransform().SetLocalRotation(math::FromEuler({kChestOpenDegrees, 0, 0}));
  // The statue model comes with its glints and stands at the chest body's origin, among the coins.
  GoldenStatueModel(w).GetTransform().SetParent(&chest.root->GetTransform(), false);
  return o;
}

SceneObject& RevolverModel(World& w) {
  SceneObject& o = Plain(w, Revolver());
  // Hung on Look, the rounds and the muzzle follow the mesh if it is moved.
  AddRevolverParts(w, o.GetTransform().Find("Look"));
  return o;
}

SceneObject& TreasureMarkerModel(World& w) {
  SceneObject& o = Model(w);
  BuildMarkerLook(w, &o.GetTransform());
  return o;
}

}  // namespace content::meshes
