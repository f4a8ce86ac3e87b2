/*
 * Models small props and treasure out of primitive boxes, cylinders, cones and struts. Each mesh
 * function fills a MeshKit of its own with coloured, placed and turned pieces, then returns them
 * merged as one mesh; GoldMaterial supplies a material instead. The functions don't call one
 * another and share just the colours below, so they can run in any order. Primitives are centred
 * on their own middle, which is why a piece standing on the ground is lifted by half its height.
 * The workbench and the chest take their main sizes from the header.
 */
#include "content/meshes/PartMeshes.h"

#include <cmath>

#include "content/meshes/MeshKit.h"

namespace content::meshes {
using namespace engine;

namespace {
// These colours are shared between props: changing kCopper recolours the spool's wire, the card
// and the bench's coil, and kGold affects the card's contacts, the chest's lock, the coins and
// GoldMaterial.
const Vec4 kSteel(0.62f, 0.64f, 0.68f, 1), kRust(0.5f, 0.3f, 0.18f, 1), kDarkSteel(0.3f, 0.31f, 0.34f, 1);
const Vec4 kCopper(0.85f, 0.45f, 0.2f, 1), kSpoolWood(0.62f, 0.45f, 0.26f, 1);
const Vec4 kBenchWood(0.5f, 0.34f, 0.19f, 1), kBoard(0.68f, 0.56f, 0.38f, 1);
const Vec4 kChestWood(0.42f, 0.25f, 0.12f, 1), kIron(0.22f, 0.22f, 0.24f, 1), kGold(1.0f, 0.8f, 0.28f, 1);
}  // namespace

MeshPtr MetalThings() {
  MeshKit kit;
  // The lowest plate's tilt of 8 degrees drops its edge by about 0.13 * sin 8 = 0.018, plus half
  // its thickness, 0.01, so a centre at 0.03 leaves it just touching the ground. The last two
  // cylinders are one bolt, shank and head: they share the 70 degree tilt and must be moved
  // together.
  kit.Add(MeshBuilder::Box({0.26f, 0.02f, 0.18f}, kSteel), {0, 0.03f, 0}, {0, 15, 8})
      .Add(MeshBuilder::Box({0.1f, 0.02f, 0.16f}, kRust), {0.1f, 0.07f, 0.02f}, {0, 15, 40})
      .Add(MeshBuilder::Cylinder(0.035f, 0.24f, 8, kDarkSteel), {-0.04f, 0.07f, 0.05f}, {90, 60, 0})
      .Add(MeshBuilder::Cylinder(0.022f, 0.1f, 6, kSteel), {0.02f, 0.1f, -0.05f}, {0, 0, 70})
      .Add(MeshBuilder::Cylinder(0.035f, 0.02f, 6, kSteel), {-0.03f, 0.1f, -0.05f}, {0, 0, 70});
  return kit.Merge();
}

MeshPtr WireSpool() {
  MeshKit kit;
  // Turning a cylinder 90 degrees about z lays its axis along x. The discs' centres sit at their
  // radius, 0.12, so they rest on y = 0, and their inner faces at x = +-0.07 exactly meet the ends
  // of the 0.14 long copper core.
  for (float x : {-0.08f, 0.08f}) kit.Add(MeshBuilder::Cylinder(0.12f, 0.02f, 12, kSpoolWood), {x, 0.12f, 0}, {0, 0, 90});
  kit.Add(MeshBuilder::Cylinder(0.09f, 0.14f, 12, kCopper), {0, 0.12f, 0}, {0, 0, 90})
      .Add(MeshBuilder::Cylinder(0.025f, 0.2f, 6, kSpoolWood), {0, 0.12f, 0}, {0, 0, 90})
      .Strut({0.02f, 0.2f, 0.05f}, {0.05f, 0.0f, 0.2f}, 0.012f, kCopper);  // a loose end
  return kit.Merge();
}

MeshPtr BatteryPack() {
  MeshKit kit;
  // The offset equals the radius, both sideways and up, so the two cells touch at x = 0 and lie on
  // the ground. They reach z = 0.12, and the terminals start at 0.115 so that no gap shows.
  for (float x : {-0.055f, 0.055f}) kit.Add(MeshBuilder::Cylinder(0.055f, 0.24f, 10, Vec4(0.15f, 0.3f, 0.75f, 1)), {x, 0.055f, 0}, {90, 0, 0});
  kit.Add(MeshBuilder::Box({0.23f, 0.04f, 0.08f}, Vec4(0.95f, 0.8f, 0.15f, 1)), {0, 0.09f, 0})  // the tape
      .Add(MeshBuilder::Box({0.04f, 0.04f, 0.03f}, Vec4(0.85f, 0.12f, 0.1f, 1)), {-0.055f, 0.08f, 0.13f})
      .Add(MeshBuilder::Box({0.04f, 0.04f, 0.03f}, Vec4(0.08f, 0.08f, 0.08f, 1)), {0.055f, 0.08f, 0.13f});
  return kit.Merge();
}

MeshPtr ElectronicCard() {
  MeshKit kit;
  // The gold strip is 0.022 high against the board's 0.02 and shares its centre, so it stands
  // 0.001 proud on both faces instead of lying in the same plane.
  kit.Add(MeshBuilder::Box({0.26f, 0.02f, 0.18f}, Vec4(0.1f, 0.55f, 0.22f, 1)), {0, 0.01f, 0})
      .Add(MeshBuilder::Box({0.06f, 0.02f, 0.06f}, Vec4(0.06f, 0.06f, 0.07f, 1)), {-0.04f, 0.025f, 0.01f})
      .Add(MeshBuilder::Box({0.035f, 0.02f, 0.025f}, Vec4(0.06f, 0.06f, 0.07f, 1)), {0.055f, 0.025f, -0.035f})
      .Add(MeshBuilder::Cylinder(0.015f, 0.04f, 8, Vec4(0.2f, 0.35f, 0.85f, 1)), {0.06f, 0.035f, 0.035f})
      .Add(MeshBuilder::Box({0.26f, 0.022f, 0.025f}, kGold), {0, 0.01f, -0.08f});  // the contacts
  for (float x : {-0.07f, -0.02f, 0.03f}) kit.Add(MeshBuilder::Box({0.005f, 0.017f, 0.12f}, kCopper), {x, 0.009f, 0});
  return kit.Merge();
}

MeshPtr Workbench() {
  const float h = kBenchHeight;
  MeshKit kit;
  kit.Add(MeshBuilder::Box({1.6f, 0.06f, 0.8f}, kBenchWood), {0, h - 0.03f, 0})
      .Add(MeshBuilder::Box({1.5f, 0.04f, 0.7f}, kBenchWood * 0.8f), {0, 0.2f, 0});  // the shelf below
  // Each leg is as tall as the space below the 0.06 thick top, 0.85 - 0.06 = 0.79, and is centred
  // at half that, so it runs from the ground to the top's underside at any kBenchHeight.
  for (float x : {-0.72f, 0.72f})
    for (float z : {-0.34f, 0.34f}) kit.Add(MeshBuilder::Box({0.08f, h - 0.06f, 0.08f}, kBenchWood * 0.85f), {x, (h - 0.06f) * 0.5f, z});
  // The pegboard at the back with a hammer, a wrench and a coil of wire.
  kit.Add(MeshBuilder::Box({1.6f, 0.8f, 0.03f}, kBoard), {0, h + 0.45f, -0.38f})
      .Add(MeshBuilder::Box({0.05f, 0.3f, 0.03f}, kBenchWood), {-0.5f, h + 0.5f, -0.35f})
      .Add(MeshBuilder::Box({0.14f, 0.06f, 0.04f}, kDarkSteel), {-0.5f, h + 0.66f, -0.35f})
      .Add(MeshBuilder::Box({0.04f, 0.28f, 0.02f}, kSteel), {-0.2f, h + 0.5f, -0.35f})
      .Add(MeshBuilder::Cylinder(0.1f, 0.03f, 12, kCopper), {0.35f, h + 0.5f, -0.35f}, {90, 0, 0})
      // A vice on the right and a lamp on the left that lights the top.
      .Add(MeshBuilder::Box({0.16f, 0.12f, 0.2f}, kDarkSteel), {0.62f, h + 0.06f, 0.22f})
      .Add(MeshBuilder::Box({0.2f, 0.04f, 0.06f}, kSteel), {0.62f, h + 0.1f, 0.36f})
      .Add(MeshBuilder::Cylinder(0.06f, 0.03f, 8, kIron), {-0.65f, h + 0.015f, -0.2f})
      .Strut({-0.65f, h, -0.2f}, {-0.55f, h + 0.45f, -0.1f}, 0.02f, kIron)
      .Add(MeshBuilder::Cone(0.08f, 0.1f, 8, Vec4(0.2f, 0.4f, 0.25f, 1)), {-0.5f, h + 0.42f, -0.05f}, {200, 0, 0});
  return kit.Merge();
}

MeshPtr ChestBody() {
  using C = ChestShape;
  // The body is what the lid leaves of the total height: 0.42 - 0.16 = 0.26. The walls end there,
  // and their centres are inset by half their 0.04 thickness to keep the outer faces at the full
  // width and depth.
  const float body = C::kHeight - C::kLidHeight;
  MeshKit kit;
  kit.Add(MeshBuilder::Box({C::kWidth, 0.03f, C::kDepth}, kChestWood * 0.7f), {0, 0.015f, 0});
  // Four walls round an open inside, so what lies in the chest shows once the lid is up.
  kit.Add(MeshBuilder::Box({C::kWidth, body, 0.04f}, kChestWood), {0, body * 0.5f, C::kDepth * 0.5f - 0.02f})
      .Add(MeshBuilder::Box({C::kWidth, body, 0.04f}, kChestWood), {0, body * 0.5f, -C::kDepth * 0.5f + 0.02f})
      .Add(MeshBuilder::Box({0.04f, body, C::kDepth}, kChestWood), {C::kWidth * 0.5f - 0.02f, body * 0.5f, 0})
      .Add(MeshBuilder::Box({0.04f, body, C::kDepth}, kChestWood), {-C::kWidth * 0.5f + 0.02f, body * 0.5f, 0});
  for (float x : {-0.28f, 0.28f}) kit.Add(MeshBuilder::Box({0.06f, body + 0.01f, C::kDepth + 0.01f}, kIron), {x, body * 0.5f, 0});
  kit.Add(MeshBuilder::Box({0.1f, 0.1f, 0.02f}, kGold), {0, body - 0.05f, C::kDepth * 0.5f + 0.01f});  // the lock
  return kit.Merge();
}

MeshPtr ChestLid() {
  using C = ChestShape;
  MeshKit kit;
  // Everything is shifted forward by half the depth, so the back edge lies on z = 0 and a turn
  // about x swings the lid on its hinge. To rest on ChestBody's walls, its origin belongs at y =
  // 0.26, z = -0.25.
  kit.Add(MeshBuilder::Box({C::kWidth, C::kLidHeight * 0.6f, C::kDepth}, kChestWood), {0, C::kLidHeight * 0.3f, C::kDepth * 0.5f})
      .Add(MeshBuilder::Cylinder(C::kDepth * 0.5f, C::kWidth, 10, kChestWood * 1.1f), {0, C::kLidHeight * 0.6f, C::kDepth * 0.5f},
           {0, 0, 90}, {1, 1, 0.6f});
  // The bands use the same x as those on the body, so they line up when the lid is shut.
  for (float x : {-0.28f, 0.28f})
    kit.Add(MeshBuilder::Cylinder(C::kDepth * 0.5f + 0.01f, 0.06f, 10, kIron), {x, C::kLidHeight * 0.6f, C::kDepth * 0.5f}, {0, 0, 90},
            {1, 1, 0.62f});
  return kit.Merge();
}

MeshPtr GoldCoins() {
  MeshKit kit;
  for (int i = 0; i < 9; ++i) {
    // Steps of 2.4 radians, about 137 degrees, scatter the coins without a random source, so the
    // heap is the same every time. Coin 1 gets x = 0.28 * 0.675 * 0.65 = 0.123, z = -0.103 and y =
    // 0.03. With its radius a coin stays within 0.315 by 0.175 of the middle, inside the chest's
    // inner half sizes of 0.36 by 0.21.
    const float a = static_cast<float>(i) * 2.4f;
    kit.Add(MeshBuilder::Cylinder(0.035f, 0.012f, 8, kGold), {0.28f * std::sin(a) * (0.3f + 0.35f * static_cast<float>(i % 3)), 0.02f + 0.01f * static_cast<float>(i % 2), 0.14f * std::cos(a)},
            {10.0f * static_cast<float>(i % 4), 0, 15.0f * static_cast<float>(i % 3)});
  }
  return kit.Merge();
}

MeshPtr GoldenStatue() {
  MeshKit kit;
  // No piece is given gold here: the solids pass no colour and the struts plain white, leaving the
  // tint to the material. The legs end at y = 0.05, the plinth's top.
  kit.Add(MeshBuilder::Cylinder(0.09f, 0.05f, 10), {0, 0.025f, 0})  // the plinth
      .Add(MeshBuilder::Capsule(0.05f, 0.2f, 8), {0, 0.17f, 0}, {-12, 0, 0})  // the hunched body
      .Add(MeshBuilder::Sphere(0.05f, 6, 10), {0, 0.31f, 0.03f}, {0, 0, 0}, {1, 1.2f, 0.9f})
      .Add(MeshBuilder::Cone(0.018f, 0.08f, 6), {-0.035f, 0.37f, 0.02f}, {0, 0, 25})
      .Add(MeshBuilder::Cone(0.018f, 0.08f, 6), {0.035f, 0.37f, 0.02f}, {0, 0, -25})
      // Long arms hanging past the knees, stilt legs.
      .Strut({-0.055f, 0.25f, 0.02f}, {-0.09f, 0.08f, 0.05f}, 0.025f, Vec4(1))
      .Strut({0.055f, 0.25f, 0.02f}, {0.09f, 0.08f, 0.05f}, 0.025f, Vec4(1))
      .Strut({-0.03f, 0.1f, 0}, {-0.04f, 0.05f, 0}, 0.03f, Vec4(1))
      .Strut({0.03f, 0.1f, 0}, {0.04f, 0.05f, 0}, 0.03f, Vec4(1));
  return kit.Merge();
}

MaterialPtr GoldMaterial() {
  MaterialPtr m = Material::Make(kGold);
  m->emissive = Vec3(0.45f, 0.32f, 0.06f);  // glints even in the dark of a pit
  return m;
}

MeshPtr MarkerBeam() {
  MeshKit kit;
  // The foot is a full disc 0.7 in radius that the two columns stand in, all sharing one axis and
  // starting at y = 0.
  kit.Add(MeshBuilder::Cylinder(0.06f, 4.0f, 8), {0, 2.0f, 0})
      .Add(MeshBuilder::Cylinder(0.16f, 1.2f, 8), {0, 0.6f, 0})
      .Add(MeshBuilder::Cylinder(0.7f, 0.03f, 16), {0, 0.015f, 0}, {0, 0, 0}, {1, 1, 1});
  return kit.Merge();
}

}  // namespace content::meshes
