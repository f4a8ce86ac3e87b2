#pragma once
// The tools and the treasure as objects with their moving and glowing parts, shared by the level
// (which adds the physics and the behaviour) and the gallery (one entry each, below).
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace content::meshes {

// What a loose tool adds to its own mesh (the level's items wear the main mesh themselves):
// a bullet in every chamber of the revolver (children "Bullet1".."Bullet5") and the muzzle's point
// ("Muzzle") at the barrel's end;
struct RevolverParts {
  std::vector<engine::SceneObject*> bullets;
  engine::SceneObject* muzzle;
};
RevolverParts AddRevolverParts(engine::World& w, engine::Transform* revolver);
// the detector's glowing screen; the golden statue's glints.
engine::SceneObject& AddDetectorScreen(engine::World& w, engine::Transform* detector);
engine::SceneObject& AddGlints(engine::World& w, engine::Transform* statue);
engine::MaterialPtr GlowingBrass();

// The chest with its lid on a hinge ("Lid"; turned kChestOpenDegrees about x it stands open) and
// gold coins inside.
struct ChestLook {
  engine::SceneObject* root;
  engine::SceneObject* lid;
};
ChestLook BuildChestLook(engine::World& w, engine::Transform* parent);
inline constexpr float kChestOpenDegrees = -105.0f;
engine::SceneObject& BuildMarkerLook(engine::World& w, engine::Transform* parent);

// The gallery's entries.
engine::SceneObject& MetalThingsModel(engine::World& w);
engine::SceneObject& WireSpoolModel(engine::World& w);
engine::SceneObject& BatteryPackModel(engine::World& w);
engine::SceneObject& ElectronicCardModel(engine::World& w);
engine::SceneObject& AssemblyBenchModel(engine::World& w);     // the station, its parts laid out
engine::SceneObject& AssembledDetectorModel(engine::World& w);  // the station done: the detector on it
engine::SceneObject& MetalDetectorModel(engine::World& w);
engine::SceneObject& ClosedChestModel(engine::World& w);
engine::SceneObject& OpenChestModel(engine::World& w);  // with the statue inside
engine::SceneObject& GoldenStatueModel(engine::World& w);
engine::SceneObject& ShovelModel(engine::World& w);
engine::SceneObject& RevolverModel(engine::World& w);
engine::SceneObject& AmmoBoxModel(engine::World& w);
engine::SceneObject& TreasureMarkerModel(engine::World& w);

}  // namespace content::meshes
