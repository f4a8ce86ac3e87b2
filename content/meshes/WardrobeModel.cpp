/*
 * Builds a wardrobe from a table of boards, a merged carcass mesh and two separate door leaves.
 * The carcass is drawn from the same table that WardrobeBoards hands out, so the drawn boards and
 * that list agree. Each leaf is modelled from its hinge, and BuildWardrobe places it there as its
 * own part, so it can turn apart from the body.
 */
#include "content/meshes/WardrobeModel.h"

#include "content/meshes/MeshKit.h"
#include "content/meshes/ModelParts.h"
#include "content/meshes/Surfaces.h"

namespace content::meshes {
using namespace engine;
using S = WardrobeShape;

namespace {

const Vec4 kDarkWood(0.17f, 0.1f, 0.055f, 1), kPanelWood(0.23f, 0.135f, 0.075f, 1), kLegWood(0.1f, 0.06f, 0.04f, 1),
    kBrass(0.85f, 0.66f, 0.28f, 1), kKeyhole(0.02f, 0.02f, 0.02f, 1);

constexpr float kBoard = 0.03f;
constexpr float kLegs = 0.065f;  // the carcass's underside
// The carcass stops one leaf thickness short of the full depth, leaving room for the closed doors
// within it. Its middle therefore lies half a leaf thickness behind the origin.
constexpr float kCarcassFront = S::kDepth * 0.5f - S::kLeafThickness;
constexpr float kCarcassDepth = kCarcassFront + S::kDepth * 0.5f;
constexpr float kCarcassMiddle = (kCarcassFront - S::kDepth * 0.5f) * 0.5f;
// The sides run from the underside to the upper face of the 0.04 thick top board.
constexpr float kSideHeight = S::kInnerTop + 0.04f - kLegs;

// The back is narrower by two boards so that it fits between the sides. Side centres are set in by
// half a board: for a width of 1.0 the right one is at 0.485 and spans 0.47 to 0.5. Only the floor
// carries a ground tag.
const BoxPart kBoards[] = {
    {"WardrobeBack", {0, kLegs + kSideHeight * 0.5f, -S::kDepth * 0.5f + kBoard * 0.5f},
     {S::kWidth - 2 * kBoard, kSideHeight, kBoard}, kDarkWood},
    {"WardrobeSideL", {(-S::kWidth + kBoard) * 0.5f, kLegs + kSideHeight * 0.5f, kCarcassMiddle},
     {kBoard, kSideHeight, kCarcassDepth}, kDarkWood},
    {"WardrobeSideR", {(S::kWidth - kBoard) * 0.5f, kLegs + kSideHeight * 0.5f, kCarcassMiddle},
     {kBoard, kSideHeight, kCarcassDepth}, kDarkWood},
    {"WardrobeTop", {0, S::kInnerTop + 0.02f, kCarcassMiddle}, {S::kWidth, 0.04f, kCarcassDepth}, kDarkWood},
    {"WardrobeFloor", {0, (kLegs + S::kFloor) * 0.5f, kCarcassMiddle}, {S::kWidth, S::kFloor - kLegs, kCarcassDepth},
     kDarkWood, kGroundWood},
};

MeshPtr Carcass() {
  MeshKit kit;
  for (const BoxPart& b : kBoards) kit.Add(MeshBuilder::Box(b.size, b.colour), b.centre);
  // A cornice stepping out over the doors, and a rail under them between the front legs.
  const float top = S::kInnerTop + 0.04f;
  // The cornice is set 0.01 forward, so it overhangs the full depth by 0.05 in front but only 0.03
  // behind.
  kit.Add(MeshBuilder::Box({S::kWidth + 0.12f, 0.08f, S::kDepth + 0.08f}, kDarkWood), {0, top + 0.04f, 0.01f})
      .Add(MeshBuilder::Box({S::kWidth + 0.06f, 0.04f, S::kDepth + 0.04f}, kLegWood), {0, S::kHeight - 0.02f, 0.01f})
      .Add(MeshBuilder::Box({S::kWidth - 0.16f, 0.03f, kBoard}, kDarkWood), {0, kLegs - 0.015f, kCarcassFront - 0.02f});
  // The halves pick the four corners; leg centres stand 0.05 in from the carcass edges, so with a
  // radius of 0.035 they stay 0.015 inside.
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f})
      kit.Add(MeshBuilder::Cylinder(0.035f, kLegs, 8, kLegWood),
              {x * (S::kWidth - 0.1f), kLegs * 0.5f, kCarcassMiddle + z * (kCarcassDepth - 0.1f)});
  return kit.Merge();
}

// One door in its hinge's space, reaching towards the middle along `inward` (+1 or -1 on x):
// the leaf with a raised panel above and below, and the handle by the meeting edge.
MeshPtr Leaf(float inward, bool keyhole) {
  const float w = S::kLeafWidth, h = S::kLeafHeight, t = S::kLeafThickness;
  // The origin is the leaf's lower back edge at the hinge, so with `inward` -1 the leaf spans x
  // from -w to 0. The panels are 0.012 thick and centred 0.006 out, so their backs touch the
  // leaf's front.
  const float middle = inward * w * 0.5f, face = t + 0.006f;
  MeshKit kit;
  kit.Add(MeshBuilder::Box({w, h, t}, kDarkWood), {middle, h * 0.5f, t * 0.5f})
      .Add(MeshBuilder::Box({w - 0.16f, h * 0.5f, 0.012f}, kPanelWood), {middle, h * 0.66f, face})
      .Add(MeshBuilder::Box({w - 0.16f, h * 0.26f, 0.012f}, kPanelWood), {middle, h * 0.2f, face});
  // Subtracting the floor height turns 1.1 above the ground into the leaf's own space, which holds
  // while the hinge stands at S::kFloor.
  const float handleX = inward * (w - 0.06f), handleY = 1.1f - S::kFloor;
  kit.Add(MeshBuilder::Box({0.06f, 0.3f, 0.008f}, kBrass), {handleX, handleY, t + 0.004f})
      .Add(MeshBuilder::Box({0.024f, 0.22f, 0.024f}, kBrass), {handleX, handleY, t + 0.04f})
      .Add(MeshBuilder::Box({0.016f, 0.016f, 0.036f}, kBrass), {handleX, handleY + 0.09f, t + 0.018f})
      .Add(MeshBuilder::Box({0.016f, 0.016f, 0.036f}, kBrass), {handleX, handleY - 0.09f, t + 0.018f});
  if (keyhole)
    kit.Add(MeshBuilder::Box({0.012f, 0.035f, 0.004f}, kKeyhole), {handleX, handleY - 0.1f, t + 0.01f});
  return kit.Merge();
}

}  // namespace

// The span views the static table, so it stays valid after the call and copies nothing.
std::span<const BoxPart> WardrobeBoards() { return kBoards; }

SceneObject& BuildWardrobe(World& w) {
  SceneObject& root = w.CreateObject("Wardrobe");
  Transform& r = root.GetTransform();
  ModelPart(w, "Body", r, Vec3(0), Carcass());
  // The hinge side and `inward` must change together, or a leaf would reach away from the middle.
  // Only the second door has the keyhole.
  ModelPart(w, kWardrobeDoors[0], r, S::HingeAt(true), Leaf(-1.0f, false));
  ModelPart(w, kWardrobeDoors[1], r, S::HingeAt(false), Leaf(1.0f, true));
  return root;
}

}  // namespace content::meshes
