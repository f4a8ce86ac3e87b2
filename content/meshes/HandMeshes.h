#pragma once
// The player's right hand holding the flashlight: a sleeve, the back of the hand, four fingers
// wrapped round a metal torch body, the thumb along its top, and a glowing lens at the front.
// Built in the hand's own space: the torch points along +z, the grip at the origin.
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace content::meshes {

// The hand, the sleeve and the torch (vertex colours).
engine::MeshPtr HandWithFlashlight();
// The torch's lens, a thin disc facing +z at the front of the torch.
engine::MeshPtr FlashlightLens();
// Both as one object (the lens glows), the look the player's rig and the gallery show.
engine::SceneObject& BuildHandWithFlashlight(engine::World& world, engine::Transform* parent = nullptr);

}  // namespace content::meshes
