#include "content/meshes/HouseholdModels.h"

#include "content/meshes/FarmMeshes.h"
#include "content/meshes/MeshKit.h"
#include "content/meshes/ModelParts.h"

namespace content::meshes {
using namespace engine;

namespace {

const Vec4 kTableWood(0.36f, 0.24f, 0.14f, 1), kRadioWood(0.5f, 0.3f, 0.14f, 1), kCloth(0.78f, 0.7f, 0.52f, 1),
    kKnob(0.12f, 0.1f, 0.08f, 1), kChrome(0.72f, 0.72f, 0.7f, 1), kCabinet(0.34f, 0.33f, 0.3f, 1),
    kBezel(0.12f, 0.12f, 0.12f, 1);

// Four legs under a top `size` wide and deep at `height`.
void Legs(MeshKit& kit, const Vec3& size, float height, const Vec4& colour) {
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f})
      kit.Add(MeshBuilder::Box({0.05f, height, 0.05f}, colour),
              {x * (size.x - 0.07f), height * 0.5f, z * (size.z - 0.07f)});
}

}  // namespace

SceneObject& BuildRadio(World& w) {
  SceneObject& root = w.CreateObject("Radio");
  Transform& r = root.GetTransform();
  const float top = kRadioTableHeight;
  MeshKit kit;
  kit.Add(MeshBuilder::Box({kRadioTableSize.x, 0.04f, kRadioTableSize.z}, kTableWood), {0, top - 0.02f, 0});
  Legs(kit, kRadioTableSize, top - 0.04f, kTableWood);
  // The cabinet with its arched top, the grille on the left, the knobs under the dial.
  kit.Add(MeshBuilder::Box({0.44f, 0.22f, 0.2f}, kRadioWood), {0, top + 0.11f, 0})
      .Add(MeshBuilder::Cylinder(0.1f, 0.44f, 10, kRadioWood), {0, top + 0.22f, 0}, {0, 0, 90})
      .Add(MeshBuilder::Box({0.2f, 0.2f, 0.02f}, kCloth), {-0.09f, top + 0.16f, 0.1f})
      .Add(MeshBuilder::Cylinder(0.025f, 0.03f, 8, kKnob), {0.07f, top + 0.06f, 0.105f}, {90, 0, 0})
      .Add(MeshBuilder::Cylinder(0.025f, 0.03f, 8, kKnob), {0.16f, top + 0.06f, 0.105f}, {90, 0, 0})
      .Strut({0.17f, top + 0.28f, -0.05f}, {0.32f, top + 0.72f, -0.1f}, 0.012f, kChrome);
  ModelPart(w, "Body", r, {0, 0, 0}, kit.Merge());
  // The dial glows through the night, so the radio is found in the dark.
  ModelPart(w, "Dial", r, {0.115f, top + 0.16f, 0.105f}, MeshBuilder::Box({0.15f, 0.08f, 0.015f}, Vec4(1.0f, 0.8f, 0.45f, 1)),
       Glow({0.9f, 0.55f, 0.15f}));
  return root;
}

SceneObject& BuildTelevision(World& w) {
  SceneObject& root = w.CreateObject("Television");
  Transform& r = root.GetTransform();
  const float stand = 0.5f, h = kScreenHeight;
  MeshKit kit;
  kit.Add(MeshBuilder::Box({kTelevisionSize.x, 0.05f, kTelevisionSize.z}, kTableWood), {0, stand - 0.025f, 0})
      .Add(MeshBuilder::Box({kTelevisionSize.x - 0.06f, 0.04f, kTelevisionSize.z - 0.06f}, kTableWood), {0, 0.12f, 0});
  Legs(kit, kTelevisionSize, stand - 0.05f, kTableWood);
  // The cabinet, deeper at the back where the tube sits, the bezel round the screen and the knobs.
  kit.Add(MeshBuilder::Box({0.7f, 0.56f, 0.34f}, kCabinet), {0, h, 0.04f})
      .Add(MeshBuilder::Box({0.5f, 0.42f, 0.18f}, kCabinet), {0, h, -0.2f})
      .Add(MeshBuilder::Box({0.52f, 0.46f, 0.02f}, kBezel), {-0.07f, h, 0.21f})
      .Add(MeshBuilder::Cylinder(0.03f, 0.03f, 8, kKnob), {0.27f, h + 0.12f, 0.22f}, {90, 0, 0})
      .Add(MeshBuilder::Cylinder(0.03f, 0.03f, 8, kKnob), {0.27f, h, 0.22f}, {90, 0, 0})
      .Add(MeshBuilder::Box({0.06f, 0.1f, 0.01f}, kBezel), {0.27f, h - 0.14f, 0.215f})
      .Strut({-0.05f, h + 0.28f, -0.02f}, {-0.3f, h + 0.72f, -0.08f}, 0.012f, kChrome)
      .Strut({0.05f, h + 0.28f, -0.02f}, {0.28f, h + 0.74f, -0.1f}, 0.012f, kChrome)
      .Add(MeshBuilder::Sphere(0.05f, 4, 8, kBezel), {0, h + 0.3f, -0.02f}, {0, 0, 0}, {1.4f, 0.6f, 1});
  ModelPart(w, "Body", r, {0, 0, 0}, kit.Merge());
  // The glass: grey while off; the set's light gives it its glow.
  auto glass = Material::Make(Vec4(0.22f, 0.25f, 0.27f, 1));
  ModelPart(w, "Screen", r, {-0.07f, h, 0.225f}, MeshBuilder::Box({0.44f, 0.36f, 0.02f}), std::move(glass));
  return root;
}

}  // namespace content::meshes
