#pragma once
// The gallery's entries for the models of the kitchen chain and the delivery truck.
#include "engine/scene/World.h"

namespace content::meshes {

engine::SceneObject& BrokenEggModel(engine::World& world);
engine::SceneObject& WhiskModel(engine::World& world);
engine::SceneObject& RollingPinModel(engine::World& world);
engine::SceneObject& BowlWithDoughModel(engine::World& world);
engine::SceneObject& DoughModel(engine::World& world);
engine::SceneObject& RolledDoughModel(engine::World& world);
engine::SceneObject& PideModel(engine::World& world);
engine::SceneObject& PideBoxModel(engine::World& world);
engine::SceneObject& FurnaceModel(engine::World& world);  // burning, with its glow
engine::SceneObject& ChickenModel(engine::World& world);
engine::SceneObject& TruckModel(engine::World& world);
engine::SceneObject& ToolStandModel(engine::World& world);
engine::SceneObject& KitchenShelfModel(engine::World& world);

}  // namespace content::meshes
