/*
 * Makes the farm's buildings and props out of boxes, cylinders and spheres. The farmhouse comes
 * from one table of boxes, which is merged into a single mesh and also handed out as it is, so
 * what is drawn and what a caller reads from the table agree. The lamp post is built as objects
 * instead, because its globe needs a glowing material of its own.
 */
#include "content/meshes/FarmMeshes.h"

#include "content/meshes/Surfaces.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content::meshes {
using namespace engine;

namespace {
const Vec4 kPlank(0.42f, 0.29f, 0.17f, 1), kWall(0.55f, 0.5f, 0.42f, 1), kRoof(0.25f, 0.1f, 0.08f, 1);
const Vec4 kStallWood(0.4f, 0.28f, 0.16f, 1);

// The front pieces end at x = -1 and x = 1, leaving a doorway 2 wide, and the lintel spans 2.4 to
// 3.2 above it. Changing one of the three means changing the others.
const BoxPart kFarmhouse[] = {
    // Walls: back, two sides, and the front in two pieces round the door, with a lintel over it.
    {"WallBack", {0, 1.6f, -8.0f}, {10.0f, 3.2f, 0.3f}, kWall},
    {"WallLeft", {-5.0f, 1.6f, -4.0f}, {0.3f, 3.2f, 8.0f}, kWall},
    {"WallRight", {5.0f, 1.6f, -4.0f}, {0.3f, 3.2f, 8.0f}, kWall},
    {"WallFrontL", {-3.0f, 1.6f, 0}, {4.0f, 3.2f, 0.3f}, kWall},
    {"WallFrontR", {3.0f, 1.6f, 0}, {4.0f, 3.2f, 0.3f}, kWall},
    {"Lintel", {0, 2.8f, 0}, {2.0f, 0.8f, 0.3f}, kWall},
    {"Roof", {0, 3.4f, -4.0f}, {11.0f, 0.4f, 9.0f}, kRoof},
    // Boards inside and on the porch, a little above the yard.
    {"Floor", {0, 0.05f, -4.0f}, {9.7f, 0.1f, 7.7f}, kPlank, kGroundWood},
    {"Porch", {0, 0.05f, 1.5f}, {6.0f, 0.1f, 3.0f}, kPlank, kGroundWood},
};

// Keeps a bare pointer, so the mesh must stay alive until the merge is done.
MeshPart Piece(const MeshPtr& mesh, const Vec3& at) { return {mesh.get(), glm::translate(Mat4(1), at), Vec4(0)}; }
}  // namespace

std::span<const BoxPart> FarmhouseParts() { return kFarmhouse; }

MeshPtr Farmhouse() {
  // Owns the boxes while `pieces` points at them. Growing the vector moves the owning pointers,
  // not the meshes, so the earlier pieces stay valid.
  std::vector<MeshPtr> boxes;
  std::vector<MeshPart> pieces;
  for (const BoxPart& p : kFarmhouse) {
    boxes.push_back(MeshBuilder::Box(p.size, p.colour));
    pieces.push_back(Piece(boxes.back(), p.centre));
  }
  return MeshBuilder::Merge(pieces);
}

MeshPtr MarketStall(int variant) {
  // Odd variants are blue and even ones red; a negative odd number also counts as odd, since its
  // remainder is -1.
  const Vec4 awningColour = variant % 2 ? Vec4(0.12f, 0.3f, 0.5f, 1) : Vec4(0.55f, 0.12f, 0.1f, 1);
  const MeshPtr counter = MeshBuilder::Box(kStallCounterSize, kStallWood);
  const MeshPtr awning = MeshBuilder::Box({3.6f, 0.12f, 1.8f}, awningColour);
  const MeshPtr pole = MeshBuilder::Cylinder(0.06f, 2.4f, 6, kStallWood);
  // Poles 2.4 long centred at 1.2 stand on the ground and end in the middle of the awning's
  // thickness. One pole mesh serves both sides.
  return MeshBuilder::Merge({Piece(counter, kStallCounterCentre), Piece(awning, {0, 2.4f, 0.3f}),
                             Piece(pole, {-1.6f, 1.2f, 1.1f}), Piece(pole, {1.6f, 1.2f, 1.1f})});
}

SceneObject& BuildLampPost(World& w, Transform* parent) {
  SceneObject& post = w.CreateObject("LampPost", parent);
  SceneObject& look = w.CreateObject("Post", &post.GetTransform());
  // The cylinder is centred on its middle, so it goes up by half its height, 1.5 of 3.
  look.GetTransform().SetLocalPosition({0, kLampPostHeight * 0.5f, 0});
  look.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.08f, kLampPostHeight, 6, Vec4(0.15f, 0.15f, 0.15f, 1)),
                                  Material::Make(Vec4(1)));
  SceneObject& globe = w.CreateObject("Globe", &post.GetTransform());
  globe.GetTransform().SetLocalPosition({0, kLampPostHeight + 0.1f, 0});
  globe.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.18f), Glow({1.0f, 0.75f, 0.4f}));
  return post;
}

// Centred on its middle: to rest on the ground it has to be raised by half of `side`, 0.45 for the
// default.
MeshPtr Crate(float side) { return MeshBuilder::Box(Vec3(side), Vec4(0.5f, 0.36f, 0.2f, 1)); }

MeshPtr Barrel() { return MeshBuilder::Cylinder(kBarrelSize.x * 0.5f, kBarrelSize.y, 10, Vec4(0.35f, 0.22f, 0.12f, 1)); }

MeshPtr FencePanel() { return MeshBuilder::Box(kFencePanelSize, Vec4(0.38f, 0.3f, 0.2f, 1)); }

// A new material on each call, so changing one lamp's glow leaves the others alone.
MaterialPtr Glow(Vec3 emissive, Vec4 colour) {
  auto m = std::make_shared<Material>();
  m->colour = colour;
  m->emissive = emissive;
  return m;
}

}  // namespace content::meshes
