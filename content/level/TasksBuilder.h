#pragma once
// The task panel on the left, with its icon, its text and the checklist under it, sliding in
// and out; the "ChecklistRow" template of one row; and the task icons it shows.
#include "content/level/LevelContext.h"

namespace content {

void BuildTasks(LevelContext& level);
// The template of one checklist row (a box, its tick and its text), registered by name.
void RegisterChecklistRow();

}  // namespace content
