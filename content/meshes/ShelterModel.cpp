#include "content/meshes/ShelterModel.h"

#include <cmath>

#include "content/meshes/MeshKit.h"
#include "content/meshes/ModelParts.h"
#include "content/meshes/Surfaces.h"

namespace content::meshes {
using namespace engine;
using S = ShelterShape;

namespace {

const Vec4 kPostWood(0.3f, 0.21f, 0.13f, 1), kPlankWood(0.4f, 0.29f, 0.18f, 1), kCrateWood(0.5f, 0.36f, 0.2f, 1),
    kIron(0.46f, 0.47f, 0.48f, 1), kRust(0.47f, 0.27f, 0.14f, 1);

constexpr float kHalfL = S::kLength * 0.5f, kHalfD = S::kDepth * 0.5f;
constexpr float kWallZ = S::kBackZ + 0.07f;  // the planks, just inside the back posts
constexpr float kCrate = 0.8f;

const BoxPart kSolids[] = {
    {"ShelterWall", {0, S::kWallHeight * 0.5f, kWallZ}, {S::kLength, S::kWallHeight, 0.06f}, kPlankWood},
    {"ShelterPost", {-kHalfL, S::kBackHeight * 0.5f, S::kBackZ}, {S::kPost, S::kBackHeight, S::kPost}, kPostWood},
    {"ShelterPost", {kHalfL, S::kBackHeight * 0.5f, S::kBackZ}, {S::kPost, S::kBackHeight, S::kPost}, kPostWood},
    {"ShelterPost", {-kHalfL, S::kFrontHeight * 0.5f, kHalfD}, {S::kPost, S::kFrontHeight, S::kPost}, kPostWood},
    {"ShelterPost", {kHalfL, S::kFrontHeight * 0.5f, kHalfD}, {S::kPost, S::kFrontHeight, S::kPost}, kPostWood},
    // Two crates high at each end against the wall, closing the sides to a player behind them.
    {"ShelterCrates", {-kHalfL + kCrate * 0.5f, kCrate, kWallZ + 0.03f + kCrate * 0.5f}, {kCrate, 2 * kCrate, kCrate},
     kCrateWood, kGroundWood},
    {"ShelterCrates", {kHalfL - kCrate * 0.5f, kCrate * 0.5f, kWallZ + 0.03f + kCrate * 0.5f}, {kCrate, kCrate, kCrate},
     kCrateWood, kGroundWood},
};

// A crate of boards: its body, darker slats round the edge of each side and a cross brace.
void Crate(MeshKit& kit, const Vec3& at, float yaw) {
  const Vec4 slat(0.36f, 0.25f, 0.13f, 1);
  kit.Add(MeshBuilder::Box(Vec3(kCrate), kCrateWood), at, {0, yaw, 0});
  for (float side : {-1.0f, 1.0f})
    kit.Add(MeshBuilder::Box({kCrate + 0.02f, 0.08f, kCrate + 0.02f}, slat), at + Vec3(0, side * (kCrate * 0.5f - 0.04f), 0),
            {0, yaw, 0})
        .Add(MeshBuilder::Box({0.06f, kCrate * 1.3f, 0.02f}, slat), at + Vec3(0, 0, side * (kCrate * 0.5f + 0.005f)),
             {0, yaw, side * 45.0f});
}

MeshPtr Frame() {
  MeshKit kit;
  for (int i = 1; i < 5; ++i) kit.Add(MeshBuilder::Box(kSolids[i].size, kSolids[i].colour), kSolids[i].centre);
  // The wall as upright planks of slightly different shades, a batten across it at mid height.
  const int planks = 17;
  const float plank = S::kLength / planks;
  for (int i = 0; i < planks; ++i) {
    const float shade = 0.88f + 0.12f * static_cast<float>((i * 7) % 5) / 4.0f;
    const Vec4 c(kPlankWood.x * shade, kPlankWood.y * shade, kPlankWood.z * shade, 1);
    kit.Add(MeshBuilder::Box({plank - 0.01f, S::kWallHeight - 0.04f * static_cast<float>(i % 3), 0.06f}, c),
            {-kHalfL + plank * (static_cast<float>(i) + 0.5f), (S::kWallHeight - 0.04f * static_cast<float>(i % 3)) * 0.5f,
             kWallZ});
  }
  kit.Add(MeshBuilder::Box({S::kLength, 0.1f, 0.03f}, kPostWood), {0, 1.1f, kWallZ + 0.045f});
  // Beams along the tops of the posts, and one rafter per side under the roof.
  kit.Add(MeshBuilder::Box({S::kLength + 0.2f, 0.12f, 0.1f}, kPostWood), {0, S::kBackHeight - 0.06f, S::kBackZ})
      .Add(MeshBuilder::Box({S::kLength + 0.2f, 0.12f, 0.1f}, kPostWood), {0, S::kFrontHeight - 0.06f, kHalfD});
  for (float x : {-kHalfL, kHalfL})
    kit.Strut({x, S::kBackHeight + 0.02f, S::kBackZ - 0.1f}, {x, S::kFrontHeight + 0.02f, kHalfD + 0.1f}, 0.08f, kPostWood);
  // The crates: two high at one end, one at the other with a smaller one on the ground before it.
  const Vec3 left = kSolids[5].centre, right = kSolids[6].centre;
  Crate(kit, left - Vec3(0, kCrate * 0.5f, 0), 0);
  Crate(kit, left + Vec3(0, kCrate * 0.5f, 0), 6);
  Crate(kit, right, -4);
  return kit.Merge();
}

// Corrugated iron: a sheet with round ridges running down the slope, seen from above and from
// under the roof alike, some of them rusted.
MeshPtr Roof() {
  MeshKit kit;
  const Vec3 size = S::kRoofSize;
  kit.Add(MeshBuilder::Box({size.x, 0.02f, size.z}, kIron), Vec3(0));
  const int ridges = 26;
  for (int i = 0; i < ridges; ++i) {
    const float x = -size.x * 0.5f + size.x * (static_cast<float>(i) + 0.5f) / ridges;
    const bool rusty = (i * 5) % 7 < 2;
    kit.Add(MeshBuilder::Cylinder(0.03f, size.z, 6, rusty ? kRust : kIron), {x, 0, 0}, {90, 0, 0});
  }
  return kit.Merge();
}

}  // namespace

float ShelterShape::RoofTiltDegrees() {
  return std::atan2(kBackHeight - kFrontHeight, kDepth) * 57.29578f;
}

std::span<const BoxPart> ShelterSolids() { return kSolids; }

SceneObject& BuildShelter(World& w) {
  SceneObject& root = w.CreateObject("Shelter");
  Transform& r = root.GetTransform();
  ModelPart(w, "Frame", r, Vec3(0), Frame());
  SceneObject& roof = ModelPart(w, "Roof", r, S::RoofCentre(), Roof());
  roof.GetTransform().SetLocalEulerAngles({S::RoofTiltDegrees(), 0, 0});
  return root;
}

}  // namespace content::meshes
