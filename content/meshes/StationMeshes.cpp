#include "content/meshes/StationMeshes.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/meshes/MeshKit.h"

namespace content::meshes {
using namespace engine;

namespace {
const Vec4 kStone(0.5f, 0.47f, 0.43f, 1), kDarkStone(0.36f, 0.33f, 0.3f, 1), kSoot(0.06f, 0.05f, 0.05f, 1);
const Vec4 kBackSoot(0.09f, 0.07f, 0.06f, 1), kAsh(0.2f, 0.16f, 0.13f, 1);
const Vec4 kTableWood(0.45f, 0.3f, 0.17f, 1), kShelfWood(0.36f, 0.24f, 0.14f, 1), kCardboard(0.74f, 0.56f, 0.32f, 1);

// Stones set proud of a wall, each a shade of its own (a fixed pattern, the same every run).
void Stones(MeshKit& kit, const Vec3& corner, const Vec2& span, float z, int count) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < count; ++i) {
    h = h * 1664525u + 1013904223u;
    const float u = static_cast<float>(h >> 8 & 0xFFFF) / 65535.0f;
    h = h * 1664525u + 1013904223u;
    const float v = static_cast<float>(h >> 8 & 0xFFFF) / 65535.0f;
    const float shade = 0.85f + 0.3f * u * v;
    kit.Add(MeshBuilder::Box({0.22f, 0.13f, 0.04f}, Vec4(Vec3(kDarkStone) * shade, 1)),
            corner + Vec3(u * span.x, v * span.y, z));
  }
}

// An arch's outline standing on y = base: up the right leg to the spring, over an elliptical top
// `rise` high, and down the left leg.
std::vector<Vec2> ArchLine(float half, float spring, float rise, float base) {
  constexpr int kSteps = 12;
  std::vector<Vec2> line{{half, base}};
  for (int i = 0; i <= kSteps; ++i) {
    const float a = math::kPi * static_cast<float>(i) / kSteps;
    line.push_back({half * std::cos(a), spring + rise * std::sin(a)});
  }
  line.push_back({-half, base});
  return line;
}

// The band between an outer arch and an inner one: a stone vault with its opening.
std::vector<Vec2> Band(std::vector<Vec2> outer, const std::vector<Vec2>& inner) {
  outer.insert(outer.end(), inner.rbegin(), inner.rend());
  return outer;
}
}  // namespace

MeshPtr Furnace() {
  using F = FurnaceShape;
  const float top = F::kHearthHeight, depth = F::kMouthZ - F::kChamberBack, middle = (F::kMouthZ + F::kChamberBack) * 0.5f;
  const float half = F::kMouthHalfWidth, spring = F::kSpring;
  MeshKit kit;
  // The hearth, reaching forward as a ledge under the mouth; its rim is the floor items lie on.
  kit.Add(MeshBuilder::Box({F::kWidth, top - 0.03f, 1.9f}, kStone), {0, (top - 0.03f) * 0.5f, 0.05f})
      .Add(MeshBuilder::Box({F::kWidth + 0.06f, 0.06f, 1.96f}, kDarkStone), {0, top - 0.03f, 0.05f})
      // The dome behind the chamber, with a darker crown and the chimney at the back.
      .Add(MeshBuilder::Sphere(0.8f, 7, 12, kStone), {0, top, -0.35f}, {0, 0, 0}, {1, 1.05f, 0.56f})
      .Add(MeshBuilder::Sphere(0.45f, 5, 10, kDarkStone), {0, top + 0.6f, -0.4f}, {0, 0, 0}, {1, 0.6f, 0.9f})
      .Add(MeshBuilder::Cylinder(0.14f, 0.7f, 8, kDarkStone), {0, 1.65f, -0.6f})
      .Add(MeshBuilder::Cylinder(0.17f, 0.08f, 8, kSoot), {0, 2.0f, -0.6f})
      // The vault over the chamber: stone outside, soot inside, open at the front.
      .Add(MeshBuilder::Extrude(Band(ArchLine(F::kVaultHalfWidth, spring + 0.12f, F::kVaultTop - spring - 0.12f, top), ArchLine(half + 0.04f, spring, half + 0.04f, top)),
                                depth, kStone),
           {0, 0, middle})
      .Add(MeshBuilder::Extrude(Band(ArchLine(half + 0.04f, spring, half + 0.04f, top), ArchLine(half, spring, half, top)),
                                depth - 0.02f, kSoot),
           {0, 0, middle - 0.01f})
      // The chamber's back wall and its ashy floor.
      .Add(MeshBuilder::Box({2 * half + 0.04f, spring + half + 0.04f - top, 0.04f}, kBackSoot),
           {0, (spring + half + 0.04f + top) * 0.5f, F::kChamberBack + 0.02f})
      .Add(MeshBuilder::Box({2 * half, 0.025f, depth}, kAsh), {0, top - 0.0095f, middle})
      // The mouth's frame: two jamb stones and a ring of arch stones round the top.
      .Add(MeshBuilder::Box({0.16f, spring - top, 0.16f}, kDarkStone), {-half - 0.12f, (spring + top) * 0.5f, F::kMouthZ})
      .Add(MeshBuilder::Box({0.16f, spring - top, 0.16f}, kDarkStone), {half + 0.12f, (spring + top) * 0.5f, F::kMouthZ});
  constexpr int kArchStones = 7;
  for (int i = 0; i < kArchStones; ++i) {
    const float degrees = 180.0f * (static_cast<float>(i) + 0.5f) / kArchStones, a = degrees * math::kDegToRad;
    const float r = half + 0.12f;
    kit.Add(MeshBuilder::Box({0.16f, 0.16f, 0.16f}, kDarkStone), {r * std::cos(a), spring + r * std::sin(a), F::kMouthZ},
            {0, 0, degrees});
  }
  Stones(kit, {-F::kWidth * 0.5f + 0.1f, 0.1f, 0}, {F::kWidth - 0.3f, 0.55f}, 1.0f, 10);
  return kit.Merge();
}

MeshPtr Embers() {
  MeshKit kit;
  for (int i = 0; i < 3; ++i) {
    const float x = -0.07f + 0.07f * static_cast<float>(i);
    kit.Add(MeshBuilder::Cylinder(0.04f, 0.34f, 6, Vec4(0.35f, 0.14f, 0.05f, 1)), {x, 0.04f, 0}, {90, 20.0f * static_cast<float>(i - 1), 0});
  }
  kit.Add(MeshBuilder::Box({kEmbersSize.x, 0.03f, kEmbersSize.z}, Vec4(1.0f, 0.45f, 0.1f, 1)), {0, 0.015f, 0});
  return kit.Merge();
}

MeshPtr Table(Vec2 size, const Vec4& top) {
  MeshKit kit;
  kit.Add(MeshBuilder::Box({size.x, 0.06f, size.y}, top), {0, kTableHeight - 0.03f, 0});
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      kit.Add(MeshBuilder::Box({0.07f, kTableHeight - 0.06f, 0.07f}, kTableWood),
              {sx * (size.x * 0.5f - 0.08f), (kTableHeight - 0.06f) * 0.5f, sz * (size.y * 0.5f - 0.08f)});
  return kit.Merge();
}

MeshPtr KitchenShelf() {
  MeshKit kit;
  kit.Add(MeshBuilder::Box({1.6f, 1.9f, 0.04f}, kShelfWood), {0, 0.95f, -0.18f});
  for (float y : {0.05f, 0.6f, 1.15f, 1.7f}) kit.Add(MeshBuilder::Box({1.6f, 0.04f, 0.4f}, kShelfWood), {0, y, 0});
  for (float x : {-0.78f, 0.78f}) kit.Add(MeshBuilder::Box({0.04f, 1.9f, 0.4f}, kShelfWood), {x, 0.95f, 0});
  // Jars and pots on the shelves, a sack on the floor.
  const Vec4 jars[] = {{0.55f, 0.25f, 0.15f, 1}, {0.3f, 0.45f, 0.3f, 1}, {0.7f, 0.65f, 0.5f, 1}, {0.25f, 0.3f, 0.5f, 1}};
  for (int i = 0; i < 4; ++i) {
    const float x = -0.55f + 0.36f * static_cast<float>(i);
    kit.Add(MeshBuilder::Cylinder(0.08f, 0.22f, 8, jars[i]), {x, 0.73f, 0.02f})
        .Add(MeshBuilder::Cylinder(0.1f, 0.16f, 8, jars[(i + 2) % 4]), {-x, 1.25f, 0.0f});
  }
  kit.Add(MeshBuilder::Box({0.4f, 0.45f, 0.28f}, Vec4(0.86f, 0.82f, 0.7f, 1)), {0.4f, 0.3f, 0.02f});
  return kit.Merge();
}

MeshPtr RollerBoard() {
  MeshKit kit;
  kit.Add(MeshBuilder::Box({0.55f, 0.03f, 0.75f}, Vec4(0.78f, 0.62f, 0.4f, 1)), {0, 0.015f, 0})
      .Add(MeshBuilder::Box({0.5f, 0.032f, 0.02f}, Vec4(0.62f, 0.46f, 0.28f, 1)), {0, 0.016f, 0.3f})
      .Add(MeshBuilder::Box({0.5f, 0.032f, 0.02f}, Vec4(0.62f, 0.46f, 0.28f, 1)), {0, 0.016f, -0.3f});
  return kit.Merge();
}

MeshPtr ToolStand() {
  MeshKit kit;
  kit.Add(MeshBuilder::Box({0.5f, 0.05f, 0.5f}, kTableWood), {0, kStandHeight - 0.025f, 0})
      .Add(MeshBuilder::Cylinder(0.05f, kStandHeight - 0.05f, 8, kShelfWood), {0, (kStandHeight - 0.05f) * 0.5f, 0})
      .Add(MeshBuilder::Cylinder(0.2f, 0.04f, 10, kShelfWood), {0, 0.02f, 0})
      // A small peg board at the back.
      .Add(MeshBuilder::Box({0.5f, 0.35f, 0.03f}, kShelfWood), {0, kStandHeight + 0.17f, -0.24f});
  for (float x : {-0.14f, 0.0f, 0.14f})
    kit.Add(MeshBuilder::Cylinder(0.012f, 0.08f, 6, Vec4(0.7f, 0.7f, 0.72f, 1)), {x, kStandHeight + 0.25f, -0.2f}, {90, 0, 0});
  return kit.Merge();
}

MeshPtr PideBoxShell() {
  using B = PideBoxShape;
  MeshKit kit;
  const float h = B::kWallHeight, hw = B::kWidth * 0.5f, hd = B::kDepth * 0.5f;
  kit.Add(MeshBuilder::Box({B::kWidth, 0.02f, B::kDepth}, kCardboard), {0, 0.01f, 0})
      .Add(MeshBuilder::Box({B::kWidth, h, 0.015f}, kCardboard), {0, h * 0.5f, hd})
      .Add(MeshBuilder::Box({B::kWidth, h, 0.015f}, kCardboard), {0, h * 0.5f, -hd})
      .Add(MeshBuilder::Box({0.015f, h, B::kDepth}, kCardboard), {hw, h * 0.5f, 0})
      .Add(MeshBuilder::Box({0.015f, h, B::kDepth}, kCardboard), {-hw, h * 0.5f, 0})
      .Add(MeshBuilder::Box({0.012f, h * 0.7f, B::kDepth - 0.04f}, Vec4(0.64f, 0.47f, 0.26f, 1)), {0, h * 0.35f, 0})
      // The lid stands open at the back, with the bakery's red sign on it.
      .Add(MeshBuilder::Box({B::kWidth, B::kDepth, 0.012f}, kCardboard), {0, hd + 0.02f, -hd - 0.02f}, {-8, 0, 0})
      .Add(MeshBuilder::Cylinder(0.14f, 0.014f, 12, Vec4(0.75f, 0.12f, 0.08f, 1)), {0, hd + 0.04f, -hd - 0.012f}, {-98, 0, 0})
      .Add(MeshBuilder::Box({0.18f, 0.04f, 0.016f}, Vec4(0.98f, 0.9f, 0.6f, 1)), {0, hd + 0.04f, -hd - 0.004f}, {-8, 0, 0});
  return kit.Merge();
}

}  // namespace content::meshes
