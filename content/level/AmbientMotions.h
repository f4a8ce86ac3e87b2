#pragma once
// The motions of the living level's props and folk, as animation controllers shared by every copy.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace content {

// The market woman (the joints of meshes::BuildBystander): calm, she breathes, looks about and
// tidies her counter; while the bool "scared" is on she flinches (the event "Flinch", which
// starts the particle and sound starters on her object) and cowers, trembling, with her hands
// over her face, until it is off again.
std::shared_ptr<const engine::AnimatorController> BystanderMotion();
inline constexpr const char* kFlinchEvent = "Flinch";

// The television: the triggers "on" and "off" between a dark screen and a flickering picture,
// which warms up with a flash. The float channel "Glow" (0 dark, about 1 lit) carries the
// picture's brightness to whatever is bound to it (the screen's glow, the light it throws).
std::shared_ptr<const engine::AnimatorController> TelevisionMotion();
inline constexpr const char* kGlowChannel = "Glow";

}  // namespace content
