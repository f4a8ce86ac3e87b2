#include "content/meshes/HandMeshes.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content::meshes {
using namespace engine;

namespace {

const Vec4 kSkin(0.8f, 0.6f, 0.48f, 1);
const Vec4 kKnuckle(0.72f, 0.52f, 0.42f, 1);
const Vec4 kSleeve(0.22f, 0.24f, 0.3f, 1);
const Vec4 kTorchBody(0.42f, 0.44f, 0.5f, 1);
const Vec4 kTorchHead(0.78f, 0.78f, 0.8f, 1);

constexpr float kTorchRadius = 0.017f;
constexpr float kHeadFront = 0.15f;  // where the lens sits, along +z
constexpr float kFingerRadius = 0.011f;

Mat4 At(const Vec3& position, const Vec3& eulerDegrees = Vec3(0)) {
  return glm::translate(Mat4(1), position) * glm::mat4_cast(math::FromEuler(eulerDegrees));
}

}  // namespace

MeshPtr HandWithFlashlight() {
  // Cylinders and capsules stand along y: turned 90° about x they lie along the torch (z).
  const MeshPtr body = MeshBuilder::Cylinder(kTorchRadius, 0.17f, 8, kTorchBody);
  const MeshPtr head = MeshBuilder::Cylinder(0.026f, 0.045f, 8, kTorchHead);
  const MeshPtr neck = MeshBuilder::Cone(0.026f, 0.03f, 8, kTorchHead);
  const MeshPtr button = MeshBuilder::Box({0.012f, 0.008f, 0.016f}, Vec4(0.6f, 0.12f, 0.08f, 1));
  const MeshPtr sleeve = MeshBuilder::Cylinder(0.042f, 0.14f, 8, kSleeve);
  const MeshPtr wrist = MeshBuilder::Cylinder(0.03f, 0.05f, 8, kSkin);
  const MeshPtr back = MeshBuilder::Box({0.026f, 0.07f, 0.085f}, kSkin);
  const MeshPtr thumb = MeshBuilder::Capsule(kFingerRadius, 0.06f, 6, kSkin);
  const MeshPtr under = MeshBuilder::Capsule(kFingerRadius, 0.05f, 6, kSkin);
  const MeshPtr tip = MeshBuilder::Capsule(kFingerRadius * 0.95f, 0.034f, 6, kKnuckle);

  std::vector<MeshPart> parts = {
      {body.get(), At({0, 0, 0.02f}, {90, 0, 0})},
      {neck.get(), At({0, 0, 0.1f}, {-90, 0, 0})},  // widens towards the head
      {head.get(), At({0, 0, kHeadFront - 0.0225f}, {90, 0, 0})},
      {button.get(), At({0, kTorchRadius + 0.003f, 0.075f})},
      {sleeve.get(), At({0.03f, -0.01f, -0.13f}, {90, 0, 0})},
      {wrist.get(), At({0.028f, -0.005f, -0.055f}, {90, 0, 0})},
      // The back of the hand on the outer (right) side of the grip, the thumb along the top.
      {back.get(), At({0.03f, -0.004f, 0})},
      {thumb.get(), At({0.008f, kTorchRadius + 0.009f, 0.01f}, {90, 0, 0})},
  };
  // Each finger runs under the torch from the palm and curls up its inner (left) side.
  for (int i = 0; i < 4; ++i) {
    const float z = -0.033f + 0.022f * static_cast<float>(i);
    parts.push_back({under.get(), At({0.006f, -kTorchRadius - 0.008f, z}, {0, 0, 90})});
    parts.push_back({tip.get(), At({-kTorchRadius - 0.008f, -0.006f, z}, {0, 0, -15})});
  }
  return MeshBuilder::Merge(parts);
}

MeshPtr FlashlightLens() {
  const MeshPtr disc = MeshBuilder::Cylinder(0.021f, 0.004f, 10, Vec4(1.0f, 0.96f, 0.8f, 1));
  return MeshBuilder::Merge({{disc.get(), At({0, 0, kHeadFront}, {90, 0, 0})}});
}

SceneObject& BuildHandWithFlashlight(World& world, Transform* parent) {
  SceneObject& hand = world.CreateObject("Hand", parent);
  hand.AddComponent<MeshRenderer>(HandWithFlashlight(), Material::Make(Vec4(1)));
  SceneObject& lens = world.CreateObject("FlashlightLens", &hand.GetTransform());
  auto glow = Material::Make(Vec4(1));
  glow->emissive = Vec3(0.85f, 0.8f, 0.6f);
  lens.AddComponent<MeshRenderer>(FlashlightLens(), std::move(glow));
  return hand;
}

}  // namespace content::meshes
