#pragma once
// The market woman who keeps the third stall, standing on y = 0 facing +z: a long dark skirt
// under a white apron, a green knitted cardigan, and a bright red headscarf that shows in the dark.
// She bends at the hips from the joint "Body", which carries her torso, her head ("Body/Head")
// and her arms ("Body/ArmL", "Body/ArmR", each hanging from the shoulder), so an animation can
// turn her head, let her breathe and have her cower with her hands over her face.
#include "engine/scene/World.h"

namespace content::meshes {

inline constexpr float kBystanderHipHeight = 0.95f;

engine::SceneObject& BuildBystander(engine::World& world);

}  // namespace content::meshes
