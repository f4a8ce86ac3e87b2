#pragma once
// The level's money counter with its insufficient-balance notice, the information panel at the
// bottom, and the task panel on the left with its checklist; plus the "ChecklistRow" template.
#include "content/level/LevelHud.h"

namespace content {

void BuildMoneyAndTasks(engine::World& world, const LevelHud& hud);
// The template of one checklist row (a box, its tick and its text), registered by name.
void RegisterChecklistRow();

}  // namespace content
