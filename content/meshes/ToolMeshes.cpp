#include "content/meshes/ToolMeshes.h"

#include <cmath>

#include "content/meshes/MeshKit.h"

namespace content::meshes {
using namespace engine;

namespace {
const Vec4 kBlack(0.08f, 0.08f, 0.09f, 1), kGunMetal(0.26f, 0.27f, 0.3f, 1), kSteel(0.66f, 0.68f, 0.72f, 1);
const Vec4 kBrass(0.9f, 0.7f, 0.3f, 1), kWalnut(0.4f, 0.22f, 0.1f, 1), kHandleWood(0.6f, 0.42f, 0.22f, 1);
const Vec4 kDetectorYellow(0.95f, 0.75f, 0.1f, 1);

// The detector's shaft rises from the coil to the grip; the control box sits part way up.
const Vec3 kShaftLow{0, 0.06f, 0.32f}, kShaftHigh{0, 0.72f, -0.34f};
Vec3 OnShaft(float t) { return kShaftLow + (kShaftHigh - kShaftLow) * t; }
constexpr float kShaftPitch = 45.0f;  // degrees the shaft leans back from the ground
constexpr float kBoxAlong = 0.62f;
}  // namespace

MeshPtr MetalDetector() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(0.15f, 0.04f, 14, kDetectorYellow), {0, 0.02f, 0.36f})  // the search coil
      .Add(MeshBuilder::Cylinder(0.08f, 0.042f, 14, kBlack), {0, 0.021f, 0.36f})
      .Strut({0, 0.04f, 0.3f}, kShaftLow + Vec3(0, 0.02f, -0.02f), 0.05f, kDetectorYellow)  // the coil's yoke
      .Strut(kShaftLow, kShaftHigh, 0.05f, kSteel)
      .Add(MeshBuilder::Box({0.17f, 0.11f, 0.24f}, kBlack), OnShaft(kBoxAlong), {-kShaftPitch, 0, 0})
      .Add(MeshBuilder::Box({0.06f, 0.14f, 0.05f}, kBlack), OnShaft(0.88f) + Vec3(0, -0.05f, 0))  // the grip
      .Add(MeshBuilder::Box({0.12f, 0.05f, 0.14f}, kDetectorYellow), OnShaft(1.0f), {-kShaftPitch, 0, 0});  // the arm cuff
  return kit.Merge();
}

MeshPtr DetectorScreen() {
  MeshKit kit;
  const Vec3 up = glm::mat3_cast(math::FromEuler({-kShaftPitch, 0, 0})) * Vec3(0, 1, 0);
  kit.Add(MeshBuilder::Box({0.11f, 0.01f, 0.13f}, Vec4(0.35f, 1.0f, 0.45f, 1)), OnShaft(kBoxAlong) + up * 0.057f, {-kShaftPitch, 0, 0})
      .Add(MeshBuilder::Box({0.02f, 0.012f, 0.02f}, Vec4(1.0f, 0.2f, 0.15f, 1)), OnShaft(kBoxAlong - 0.08f) + up * 0.057f,
           {-kShaftPitch, 0, 0});
  return kit.Merge();
}

MeshPtr Shovel() {
  MeshKit kit;
  kit.Add(MeshBuilder::Box({0.22f, 0.28f, 0.02f}, kSteel), {0, 0.14f, 0}, {12, 0, 0})  // the blade
      .Add(MeshBuilder::Cylinder(0.03f, 0.1f, 8, kGunMetal), {0, 0.3f, -0.03f}, {12, 0, 0})
      .Strut({0, 0.3f, -0.03f}, {0, 1.0f, -0.06f}, 0.035f, kHandleWood)
      .Add(MeshBuilder::Box({0.14f, 0.03f, 0.03f}, kBlack), {0, 1.1f, -0.06f})  // the D grip
      .Strut({-0.06f, 1.1f, -0.06f}, {0, 1.0f, -0.06f}, 0.025f, kBlack)
      .Strut({0.06f, 1.1f, -0.06f}, {0, 1.0f, -0.06f}, 0.025f, kBlack);
  return kit.Merge();
}

Vec3 RevolverShape::Chamber(int i) {
  const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(kChambers);
  return kCylinderAt + Vec3(kChamberRing * std::sin(a), kChamberRing * std::cos(a), -kCylinderLength * 0.5f);
}

MeshPtr Revolver() {
  using R = RevolverShape;
  const Vec3 c = R::kCylinderAt;
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(0.032f, R::kCylinderLength, 10, kGunMetal), c, {90, 0, 0})  // the cylinder
      // The frame over and under it, open behind so the loaded chambers show.
      .Add(MeshBuilder::Box({0.02f, 0.012f, 0.09f}, kBlack), c + Vec3(0, 0.036f, 0.0f))
      .Add(MeshBuilder::Box({0.03f, 0.025f, 0.1f}, kBlack), c + Vec3(0, -0.04f, -0.01f))
      .Add(MeshBuilder::Cylinder(0.012f, 0.2f, 8, kGunMetal), c + Vec3(0, 0.022f, 0.13f), {90, 0, 0})  // the barrel
      .Add(MeshBuilder::Box({0.016f, 0.012f, 0.2f}, kBlack), c + Vec3(0, 0.036f, 0.13f))
      .Add(MeshBuilder::Box({0.008f, 0.018f, 0.01f}, kSteel), c + Vec3(0, 0.048f, 0.225f))  // the front sight
      .Add(MeshBuilder::Box({0.014f, 0.03f, 0.02f}, kGunMetal), c + Vec3(0, 0.035f, -0.085f), {-30, 0, 0})  // the hammer
      // The grip, raked back, and the trigger in its guard.
      .Add(MeshBuilder::Box({0.032f, 0.12f, 0.045f}, kWalnut), c + Vec3(0, -0.075f, -0.085f), {-18, 0, 0})
      .Add(MeshBuilder::Box({0.006f, 0.028f, 0.006f}, kSteel), c + Vec3(0, -0.035f, -0.02f), {15, 0, 0})
      .Strut(c + Vec3(0, -0.025f, 0.01f), c + Vec3(0, -0.052f, -0.02f), 0.006f, kBlack)
      .Strut(c + Vec3(0, -0.052f, -0.02f), c + Vec3(0, -0.045f, -0.055f), 0.006f, kBlack);
  return kit.Merge();
}

MeshPtr Bullet() {
  MeshKit kit;
  kit.Add(MeshBuilder::Cylinder(0.0105f, 0.004f, 8, kBrass), {0, 0, -0.002f}, {90, 0, 0})  // the rim
      .Add(MeshBuilder::Cylinder(0.009f, 0.04f, 8, kBrass), {0, 0, 0.02f}, {90, 0, 0})
      .Add(MeshBuilder::Cone(0.009f, 0.015f, 8, Vec4(0.55f, 0.5f, 0.48f, 1)), {0, 0, 0.047f}, {90, 0, 0});
  return kit.Merge();
}

MeshPtr AmmoBox() {
  MeshKit kit;
  const Vec4 olive(0.33f, 0.38f, 0.2f, 1);
  kit.Add(MeshBuilder::Box({0.2f, 0.1f, 0.14f}, olive), {0, 0.05f, 0})
      .Add(MeshBuilder::Box({0.206f, 0.025f, 0.146f}, olive * 0.75f), {0, 0.095f, 0})  // the lid's rim
      // A bullet painted big on the front, and three loose rounds standing on the lid.
      .Add(MeshBuilder::Box({0.03f, 0.05f, 0.004f}, kBrass), {0, 0.045f, 0.071f})
      .Add(MeshBuilder::Extrude({{-0.015f, 0}, {0.015f, 0}, {0, 0.025f}}, 0.004f, kBrass), {0, 0.07f, 0.071f});
  for (int i = 0; i < 3; ++i) {
    const float x = -0.05f + 0.05f * static_cast<float>(i);
    kit.Add(MeshBuilder::Cylinder(0.009f, 0.04f, 8, kBrass), {x, 0.128f, 0})
        .Add(MeshBuilder::Cone(0.009f, 0.015f, 8, Vec4(0.55f, 0.5f, 0.48f, 1)), {x, 0.155f, 0});
  }
  return kit.Merge();
}

}  // namespace content::meshes
