#pragma once
// The game's scenes by number: 0 "Menu" and 1 "Level".
namespace content {

void RegisterGameScenes();

}  // namespace content
