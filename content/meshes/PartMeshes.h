#pragma once
// The electronic parts that lie about the level, the workbench they are assembled on, and the
// treasure: the chest (body and lid apart, so the lid can swing open), the golden statue of the
// monster and the flag that marks the found spot. Each stands on y = 0 at the origin, facing +z.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content::meshes {

engine::MeshPtr MetalThings();     // scrap: a bent plate, a pipe and a bolt
engine::MeshPtr WireSpool();       // a wooden spool of copper wire, lying on its side
engine::MeshPtr BatteryPack();     // two fat cells taped together with red and black terminals
engine::MeshPtr ElectronicCard();  // a green circuit board with chips and a gold edge

// A workbench with a vice, a pegboard of tools at its back and a lamp; its top at kBenchHeight.
inline constexpr float kBenchHeight = 0.85f;
engine::MeshPtr Workbench();

// A wooden chest with iron bands; the lid's hinge runs along the back edge at kChestHeight.
struct ChestShape {
  static constexpr float kWidth = 0.8f, kDepth = 0.5f, kHeight = 0.42f, kLidHeight = 0.16f;
};
engine::MeshPtr ChestBody();
// The lid, its hinge at the origin: it reaches forward along +z and up.
engine::MeshPtr ChestLid();
engine::MeshPtr GoldCoins();  // a heap of coins on the chest's floor

// The monster in miniature on a plinth, about 0.4 m tall, in gold.
engine::MeshPtr GoldenStatue();
engine::MaterialPtr GoldMaterial();
// A pillar of light 4 m tall over the found spot, with a ring round its foot.
engine::MeshPtr MarkerBeam();

}  // namespace content::meshes
