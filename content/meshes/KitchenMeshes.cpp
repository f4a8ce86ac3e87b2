/*
 * Shapes the food, tools and vessels of the kitchen out of coloured primitives. Each function
 * fills a local MeshKit with placed, turned and stretched parts and returns them merged into one
 * mesh. Primitives are centred on their own origin, so a part that rests on the ground is raised
 * by about half its height. Parts overlap slightly or differ in height so that no seams or
 * coinciding faces show.
 */
#include "content/meshes/KitchenMeshes.h"

#include <cmath>

#include "content/meshes/MeshKit.h"

namespace content::meshes {
using namespace engine;

namespace {
const Vec4 kEggWhite(0.96f, 0.95f, 0.9f, 1), kShell(0.93f, 0.86f, 0.72f, 1), kYolk(1.0f, 0.72f, 0.1f, 1);
const Vec4 kSteel(0.78f, 0.8f, 0.84f, 1), kHandleWood(0.38f, 0.22f, 0.12f, 1), kPinWood(0.86f, 0.72f, 0.5f, 1);
const Vec4 kDough(0.95f, 0.88f, 0.7f, 1), kCrust(0.78f, 0.5f, 0.2f, 1), kDarkCrust(0.55f, 0.32f, 0.12f, 1);
const Vec4 kFilling(0.5f, 0.16f, 0.08f, 1), kGlaze(0.86f, 0.84f, 0.76f, 1), kBand(0.2f, 0.32f, 0.62f, 1);
}  // namespace

// A cone's base faces down by default, so the turns of 160 and 150 degrees about x are what bring
// the open ends of the shells up.
MeshPtr BrokenEgg() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(0.085f, 0.012f, 10, kEggWhite), {0, 0.006f, 0}, {0, 0, 0}, {1.0f, 1, 0.8f})
      .Add(MeshBuilder::Cylinder(0.05f, 0.012f, 8, kEggWhite), {0.06f, 0.006f, 0.04f})
      .Add(MeshBuilder::Sphere(0.032f, 5, 8, kYolk), {0.0f, 0.012f, 0}, {0, 0, 0}, {1, 0.55f, 1})
      // The shell's halves lie open side up, tilted, at the edge of the splash.
      .Add(MeshBuilder::Cone(0.036f, 0.04f, 7, kShell), {-0.075f, 0.025f, 0.02f}, {160, 0, 25})
      .Add(MeshBuilder::Cone(0.034f, 0.036f, 7, kShell), {0.055f, 0.022f, -0.06f}, {150, 40, -20});
  return kit.Merge();
}

MeshPtr Whisk() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(0.016f, 0.13f, 8, kHandleWood), {0, 0.065f, 0})
      .Add(MeshBuilder::Cylinder(0.019f, 0.025f, 8, kSteel), {0, 0.14f, 0});
  // Six loops of wire bulge out from the collar and meet again at the top.
  constexpr int kWires = 6, kSegments = 6;
  for (int w = 0; w < kWires; ++w) {
    // Covers half a circle, 0 to 150 degrees in steps of 30, because the mirrored strut below
    // draws the other half of the same loop.
    const float a = static_cast<float>(w) * math::kPi / kWires;
    const Vec3 across(std::cos(a), 0, std::sin(a));
    Vec3 last(0, 0.15f, 0);
    for (int i = 1; i <= kSegments; ++i) {
      const float t = static_cast<float>(i) / kSegments;
      // The sine closes the loop on the axis at both ends, and the last factor moves the bulge
      // above the middle. At t = 0.5 the radius is 0.055 * 1.125, about 0.062, at y = 0.235.
      const float r = 0.055f * std::sin(math::kPi * t) * (1.0f + 0.25f * t);
      const Vec3 next = across * r + Vec3(0, 0.15f + 0.17f * t, 0);
      // Negating x and z is a half turn about y, which gives the opposite side of the loop.
      kit.Strut(last, next, 0.011f, kSteel).Strut(last * Vec3(-1, 1, -1), next * Vec3(-1, 1, -1), 0.011f, kSteel);
      last = next;
    }
  }
  return kit.Merge();
}

MeshPtr RollingPin() {
  MeshKit kit;
  // Turning by 90 degrees about x lays the cylinders along z. The roll ends at z = 0.17 and a
  // handle starts at 0.16, so they overlap by 1 cm; the knob then begins where the handle ends, at
  // 0.26.
  kit.Add(MeshBuilder::Cylinder(0.04f, 0.34f, 10, kPinWood), {0, 0.04f, 0}, {90, 0, 0})
      .Add(MeshBuilder::Cylinder(0.018f, 0.1f, 8, kHandleWood), {0, 0.04f, 0.21f}, {90, 0, 0})
      .Add(MeshBuilder::Cylinder(0.018f, 0.1f, 8, kHandleWood), {0, 0.04f, -0.21f}, {90, 0, 0})
      .Add(MeshBuilder::Cylinder(0.024f, 0.02f, 8, kHandleWood), {0, 0.04f, 0.27f}, {90, 0, 0})
      .Add(MeshBuilder::Cylinder(0.024f, 0.02f, 8, kHandleWood), {0, 0.04f, -0.27f}, {90, 0, 0});
  return kit.Merge();
}

MeshPtr DoughBall() {
  MeshKit kit;
  kit.Add(MeshBuilder::Sphere(0.09f, 6, 10, kDough), {0, 0.055f, 0}, {0, 0, 0}, {1, 0.62f, 1});
  return kit.Merge();
}

MeshPtr HalfRolledDough() {
  MeshKit kit;
  // Flattened to a half-height of 0.03 but raised by 0.02, so the lowest centimetre dips under y =
  // 0 and the dough looks pressed onto its surface.
  kit.Add(MeshBuilder::Sphere(0.12f, 5, 10, kDough), {0, 0.02f, 0}, {0, 0, 0}, {1, 0.25f, 1.5f});
  return kit.Merge();
}

MeshPtr RolledDough() {
  MeshKit kit;
  // The paler inner disc tops out at 0.021 against 0.018 for the outer one, which leaves a darker
  // edge around it.
  kit.Add(MeshBuilder::Cylinder(0.11f, 0.018f, 12, kDough), {0, 0.009f, 0}, {0, 0, 0}, {1, 1, 2.2f})
      .Add(MeshBuilder::Cylinder(0.09f, 0.02f, 12, Vec4(0.98f, 0.93f, 0.8f, 1)), {0, 0.011f, 0}, {0, 0, 0}, {1, 1, 2.3f});
  return kit.Merge();
}

MeshPtr Pide() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(0.1f, 0.025f, 12, kCrust), {0, 0.0125f, 0}, {0, 0, 0}, {1, 1, 2.4f})
      // The raised, darker rims along both sides, pinched together at the ends.
      .Add(MeshBuilder::Capsule(0.024f, 0.42f, 8, kDarkCrust), {0.07f, 0.03f, 0}, {90, 0, -8})
      .Add(MeshBuilder::Capsule(0.024f, 0.42f, 8, kDarkCrust), {-0.07f, 0.03f, 0}, {90, 0, 8})
      .Add(MeshBuilder::Cone(0.03f, 0.06f, 6, kDarkCrust), {0, 0.03f, 0.24f}, {90, 0, 0})
      .Add(MeshBuilder::Cone(0.03f, 0.06f, 6, kDarkCrust), {0, 0.03f, -0.24f}, {-90, 0, 0})
      .Add(MeshBuilder::Cylinder(0.055f, 0.02f, 10, kFilling), {0, 0.028f, 0}, {0, 0, 0}, {1, 1, 3.2f});
  // Centred 2 mm above the filling's top at 0.038, so about half of each yolk shows.
  for (float z : {-0.1f, 0.0f, 0.1f}) kit.Add(MeshBuilder::Sphere(0.018f, 4, 6, kYolk), {0.01f, 0.04f, z});
  return kit.Merge();
}

MeshPtr Bowl() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(0.11f, 0.025f, 12, kGlaze), {0, 0.0125f, 0});
  // Staves round the base lean out to the rim; a blue band runs round the top.
  constexpr int kStaves = 16;
  for (int i = 0; i < kStaves; ++i) {
    const float yaw = 360.0f * static_cast<float>(i) / kStaves;
    const float a = yaw * math::kDegToRad;
    const Vec3 out(std::sin(a), 0, std::cos(a));
    // A stave 0.17 long leaning 28 degrees rises 0.15, the bowl's height, and runs outward from
    // radius 0.115 to 0.195, where the band sits. Changing the lean, length or radius means
    // working out the others again. At radius 0.155 sixteen staves are 0.061 apart and 0.07 wide,
    // so they overlap without gaps.
    const Vec3 mid = out * 0.155f + Vec3(0, kBowlHeight * 0.5f, 0);
    kit.Add(MeshBuilder::Box({0.07f, 0.17f, 0.016f}, kGlaze), mid, {28, yaw, 0})
        .Add(MeshBuilder::Box({0.082f, 0.03f, 0.02f}, kBand), out * 0.195f + Vec3(0, kBowlHeight - 0.01f, 0), {28, yaw, 0});
  }
  return kit.Merge();
}

MeshPtr FlourHeap() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cone(0.12f, 0.07f, 10, Vec4(0.97f, 0.96f, 0.92f, 1)), {0, 0.035f, 0});
  return kit.Merge();
}

MeshPtr EggInBowl() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(0.07f, 0.01f, 10, kEggWhite), {0, 0.005f, 0})
      .Add(MeshBuilder::Sphere(0.03f, 5, 8, kYolk), {0, 0.012f, 0}, {0, 0, 0}, {1, 0.5f, 1});
  return kit.Merge();
}

}  // namespace content::meshes
