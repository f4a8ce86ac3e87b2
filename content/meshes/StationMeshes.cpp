#include "content/meshes/StationMeshes.h"

#include <cstdint>

#include "content/meshes/MeshKit.h"

namespace content::meshes {
using namespace engine;

namespace {
const Vec4 kStone(0.5f, 0.47f, 0.43f, 1), kDarkStone(0.36f, 0.33f, 0.3f, 1), kSoot(0.06f, 0.05f, 0.05f, 1);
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
}  // namespace

MeshPtr Furnace() {
  using F = FurnaceShape;
  MeshKit kit;
  // The hearth, reaching forward as a ledge under the mouth.
  kit.Add(MeshBuilder::Box({F::kWidth, F::kHearthHeight, 1.9f}, kStone), {0, F::kHearthHeight * 0.5f, 0.05f})
      .Add(MeshBuilder::Box({F::kWidth + 0.06f, 0.06f, 1.96f}, kDarkStone), {0, F::kHearthHeight, 0.05f})
      // The dome, with a darker crown and the chimney at the back.
      .Add(MeshBuilder::Sphere(0.8f, 7, 12, kStone), {0, F::kHearthHeight, -0.2f}, {0, 0, 0}, {1, 0.85f, 1})
      .Add(MeshBuilder::Sphere(0.45f, 5, 10, kDarkStone), {0, F::kHearthHeight + 0.45f, -0.25f}, {0, 0, 0}, {1, 0.6f, 1})
      .Add(MeshBuilder::Cylinder(0.14f, 0.7f, 8, kDarkStone), {0, 1.65f, -0.6f})
      .Add(MeshBuilder::Cylinder(0.17f, 0.08f, 8, kSoot), {0, 2.0f, -0.6f})
      // The mouth: a sooty arch framed by big stones.
      .Add(MeshBuilder::Box({0.64f, 0.36f, 0.5f}, kSoot), {0, F::kHearthHeight + 0.2f, F::kMouthZ - 0.24f})
      .Add(MeshBuilder::Cylinder(0.32f, 0.5f, 10, kSoot), {0, F::kHearthHeight + 0.36f, F::kMouthZ - 0.24f}, {90, 0, 0})
      .Add(MeshBuilder::Box({0.16f, 0.56f, 0.16f}, kDarkStone), {-0.42f, F::kHearthHeight + 0.28f, F::kMouthZ})
      .Add(MeshBuilder::Box({0.16f, 0.56f, 0.16f}, kDarkStone), {0.42f, F::kHearthHeight + 0.28f, F::kMouthZ})
      .Add(MeshBuilder::Box({1.0f, 0.16f, 0.16f}, kDarkStone), {0, F::kHearthHeight + 0.72f, F::kMouthZ - 0.04f});
  Stones(kit, {-F::kWidth * 0.5f + 0.1f, 0.1f, 0}, {F::kWidth - 0.3f, 0.55f}, 1.0f, 10);
  return kit.Merge();
}

MeshPtr Embers() {
  MeshKit kit;
  for (int i = 0; i < 4; ++i) {
    const float x = -0.18f + 0.12f * static_cast<float>(i);
    kit.Add(MeshBuilder::Cylinder(0.04f, 0.36f, 6, Vec4(0.35f, 0.14f, 0.05f, 1)), {x, 0.04f, 0}, {90, 25.0f * static_cast<float>(i - 1), 0});
  }
  kit.Add(MeshBuilder::Box({0.5f, 0.03f, 0.36f}, Vec4(1.0f, 0.45f, 0.1f, 1)), {0, 0.015f, 0});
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
