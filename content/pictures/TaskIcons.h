#pragma once
// The task panel's icons: one small pictogram per task of the task file, drawn by code and
// registered as picture resources under the names the file uses ("TaskIconDough", ...).
#include <string_view>

#include "engine/core/Resources.h"

namespace content {

inline constexpr int kTaskIconSize = 64;

// Registers every task icon (content calls it once at start-up; calling again is harmless).
void RegisterTaskIcons();
// Draws one icon by its resource name; an empty picture for a name that is not a task icon.
engine::Picture DrawTaskIcon(std::string_view name);

}  // namespace content
