#pragma once
// The motions of the tools and the treasure, as animation controllers shared by every copy: the
// revolver's draw and kick, the shovel's stab into the ground, the chest's lid swinging open.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace content {

// Triggers "draw" (the gun comes up from below) and "shoot" (it kicks up and back), on the
// animator's own object.
std::shared_ptr<const engine::AnimatorController> RevolverMotion();
// Trigger "dig": the shovel stabs forward and down and comes back, on the animator's own object.
std::shared_ptr<const engine::AnimatorController> ShovelMotion();
// Trigger "open": the child "Lid" swings up and stays open.
std::shared_ptr<const engine::AnimatorController> ChestMotion();

}  // namespace content
