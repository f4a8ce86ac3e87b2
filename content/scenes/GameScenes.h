#pragma once
// The two scenes the game starts with until the real menu and level are built:
// 0 "Menu" and 1 "Level", small scenes that exercise the scene model.
namespace content {

void RegisterPlaceholderScenes();

}  // namespace content
