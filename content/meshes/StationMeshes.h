#pragma once
// The stations and furniture of the kitchen chain: the stone furnace, the kitchen's tables and
// shelves, the small stands the whisk and the rolling pin wait on, and the pide box. Each stands
// on y = 0 at the origin, facing +z.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content::meshes {

// A domed stone furnace on a hearth; its mouth opens at +z above a ledge the dough is laid on,
// into a hollow sooty chamber under an arched vault, where the fire burns and the dough bakes.
struct FurnaceShape {
  static constexpr float kHearthHeight = 0.8f;
  static constexpr float kMouthZ = 0.62f;        // the front of the mouth
  static constexpr float kChamberBack = 0.1f;    // the chamber's back wall
  static constexpr float kMouthHalfWidth = 0.36f;  // the chamber's inside, either side of the middle
  static constexpr float kSpring = 1.1f;         // where the chamber's side walls turn into its arched roof
  static constexpr float kVaultHalfWidth = 0.66f, kVaultTop = 1.64f;  // the stone vault round the chamber
  static constexpr float kLedgeFront = 1.0f;
  static constexpr float kWidth = 1.7f;
};
engine::MeshPtr Furnace();
// The glowing bed of the fire with its logs (kEmbersSize across, high and deep): it burns at one
// side of the chamber, leaving the other side of the floor to the dough.
engine::MeshPtr Embers();
inline constexpr engine::Vec3 kEmbersSize{0.26f, 0.09f, 0.36f};
inline constexpr engine::Vec3 kFireInFurnace{-0.21f, FurnaceShape::kHearthHeight + 0.002f, 0.34f};

inline constexpr float kTableHeight = 0.8f;
// A plain table of `size` (x, z), its top at kTableHeight.
engine::MeshPtr Table(engine::Vec2 size, const engine::Vec4& top);
// A tall shelf against a wall with jars, sacks and pots on it.
engine::MeshPtr KitchenShelf();
// A wooden board for rolling out dough, lying on y = 0.
engine::MeshPtr RollerBoard();
// A small stool-high stand with a peg rack, where a tool waits.
inline constexpr float kStandHeight = 0.9f;
engine::MeshPtr ToolStand();

// An open cardboard box with its lid standing up at the back and a divider between its slots.
struct PideBoxShape {
  static constexpr int kSlots = 2;
  static constexpr float kWidth = 0.54f, kDepth = 0.6f, kWallHeight = 0.08f;
  // Where slot `i` holds its pide (on the box's floor).
  static engine::Vec3 Slot(int i) { return {(static_cast<float>(i) - 0.5f) * 0.25f, 0.02f, 0.0f}; }
};
engine::MeshPtr PideBoxShell();

}  // namespace content::meshes
