#pragma once
// A pop of scale on any of some triggers: the money counter when money comes or goes, a
// checklist row when it ticks.
#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace content::ui {

std::shared_ptr<const engine::AnimatorController> PopController(const char* name, std::vector<const char*> triggers);

}  // namespace content::ui
