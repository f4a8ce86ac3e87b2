#pragma once
// The things of the kitchen chain a hand can hold or a station shows: the broken egg, the whisk,
// the rolling pin, the dough at each stage, the baked pide, the bowl and what goes into it.
// Each stands on y = 0 at the origin; long things lie along z.
#include "engine/render/Mesh.h"

namespace content::meshes {

engine::MeshPtr BrokenEgg();  // a splash of white with the yolk and two halves of shell
engine::MeshPtr Whisk();      // a wooden handle and a balloon of steel wires, standing up
engine::MeshPtr RollingPin(); // a pale wooden roll with darker handles
engine::MeshPtr DoughBall();
engine::MeshPtr HalfRolledDough();
engine::MeshPtr RolledDough();  // a long, flat oval
engine::MeshPtr Pide();         // the boat-shaped bread, golden, with its filling
// An open ceramic bowl, 0.4 m across, and what shows in it.
inline constexpr float kBowlRadius = 0.2f;
inline constexpr float kBowlHeight = 0.15f;
engine::MeshPtr Bowl();
engine::MeshPtr FlourHeap();
engine::MeshPtr EggInBowl();

}  // namespace content::meshes
