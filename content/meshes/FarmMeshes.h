#pragma once
// The farm's buildings and props: the farmhouse, a market stall, a lamp post, crates, barrels,
// and a fence panel. Each stands on y = 0 at the origin.
#include <span>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace content::meshes {

// One box of a building: where it stands, how big, its colour and the ground kind of its top
// (null for a wall nobody walks on).
struct BoxPart {
  const char* name;
  engine::Vec3 centre, size;
  engine::Vec4 colour;
  const char* floor = nullptr;
};

// The farmhouse, with its door at the origin facing +z: walls, roof, the floor boards and
// the porch in front of the door.
std::span<const BoxPart> FarmhouseParts();
engine::MeshPtr Farmhouse();

// A stall facing +z: the counter, two poles at its front and an awning (two colourings, by `variant`).
// The counter is the solid part.
inline const engine::Vec3 kStallCounterCentre{0.0f, 0.5f, 0.0f};
inline const engine::Vec3 kStallCounterSize{3.2f, 1.0f, 1.0f};
engine::MeshPtr MarketStall(int variant = 0);

// A lamp post with its glowing globe on a child named "Globe" (where a light belongs).
engine::SceneObject& BuildLampPost(engine::World& world, engine::Transform* parent = nullptr);
inline constexpr float kLampPostHeight = 3.0f;

engine::MeshPtr Crate(float side = 0.9f);
inline const engine::Vec3 kBarrelSize{0.8f, 1.1f, 0.8f};
engine::MeshPtr Barrel();
inline const engine::Vec3 kFencePanelSize{2.0f, 0.9f, 0.12f};
engine::MeshPtr FencePanel();

// A warm light-giving surface: bulbs, lamp globes, the lantern's glass.
engine::MaterialPtr Glow(engine::Vec3 emissive, engine::Vec4 colour = engine::Vec4(1));

}  // namespace content::meshes
